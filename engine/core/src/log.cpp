// Diagnostic log implementation: level filter, off switch and the stderr default sink.
#include "eng/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "eng/core/assert.h"

namespace eng {
namespace {

// Keeps one process-wide sink, level and on/off switch, which Write consults for each record. A
// record that passes goes to the installed sink, or to a coloured stderr logger when none is set.
// LogCapture temporarily replaces the sink and lifts the filter, then restores what it found.
struct LogState {
  LogSink sink;
  LogLevel level = LogLevel::Info;
  bool enabled = true;
  int captures = 0;  // live LogCapture objects: they see every record
};

// Built on first use, so logging from another file's static initialisers works.
LogState& State() {
  static LogState state;
  return state;
}

void DefaultSink(const LogRecord& record) {
  // Static because spdlog refuses to register the same logger name twice.
  static auto logger = spdlog::stderr_color_mt("recess");
  switch (record.level) {
    case LogLevel::Debug:
      logger->debug(record.text);
      break;
    case LogLevel::Info:
      logger->info(record.text);
      break;
    case LogLevel::Warning:
      logger->warn(record.text);
      break;
    default:
      logger->error(record.text);
      break;
  }
}

}  // namespace

// Returns the old sink so that a caller can put it back; an empty sink selects DefaultSink.
LogSink Log::SetSink(LogSink sink) {
  LogSink previous = std::move(State().sink);
  State().sink = std::move(sink);
  return previous;
}

void Log::SetLevel(LogLevel level) {
  State().level = level;
  // Opens spdlog's own filter fully, leaving the level stored here as the one that decides.
  spdlog::set_level(spdlog::level::trace);
}
LogLevel Log::Level() {
  return State().level;
}
void Log::SetEnabled(bool enabled) {
  State().enabled = enabled;
}
bool Log::Enabled() {
  return State().enabled;
}

// A live capture overrides both the switch and the level, but a record of level Off is still
// refused.
bool Log::Passes(LogLevel level) {
  const LogState& s = State();
  if (level == LogLevel::Off) return false;
  return s.captures > 0 || (s.enabled && level >= s.level);
}

void Log::Write(LogLevel level, std::string text) {
  if (!Passes(level)) return;
  LogRecord record{level, std::move(text)};
  if (State().sink) {
    State().sink(record);
  } else {
    DefaultSink(record);
  }
}

// The sink holds this, so the object must stay at its address while it lives. Only the newest
// capture receives records, since there is one sink.
LogCapture::LogCapture()
    : previousSink_(Log::SetSink([this](const LogRecord& r) { records_.push_back(r); })),
      previousLevel_(Log::Level()),
      previousEnabled_(Log::Enabled()) {
  ++State().captures;
}

// Nested captures must end in reverse order, or an older one would restore its settings over a
// newer one's.
LogCapture::~LogCapture() {
  --State().captures;
  Log::SetSink(std::move(previousSink_));
  Log::SetLevel(previousLevel_);
  Log::SetEnabled(previousEnabled_);
}

// Matches the whole text of a record, not a part of it.
bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogRecord& r : records_) {
    if (r.level == level && r.text == text) return true;
  }
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const LogRecord& r : records_) n += r.text == text ? 1 : 0;
  return n;
}

namespace detail {
// Prints straight to stderr, so the message appears even with logging switched off.
void AssertFailed(const char* expr, const char* message, const char* file, int line) {
  fmt::print(stderr, "Assertion failed: {} ({}) at {}:{}\n", message, expr, file, line);
  std::abort();
}
}  // namespace detail

}  // namespace eng
