// The one diagnostic log: levels, a replaceable sink, an off switch and capture for tests.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// One line handed to the sink.
struct LogRecord {
  LogLevel level;
  std::string text;
};

/// Receives every record that passes the level filter and the off switch. Main thread only.
using LogSink = std::function<void(const LogRecord&)>;

/// Process-wide diagnostic log. The default sink writes to stderr through spdlog.
class Log {
 public:
  /// Replaces the sink; an empty function restores the default stderr sink. Returns the previous sink.
  static LogSink SetSink(LogSink sink);
  /// Records below `level` are dropped. Default Info.
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  /// The game's own switch (the shipped game turns its log off at start-up). When off nothing
  /// reaches the sink, whatever the level; a live LogCapture still receives every record.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  static void Write(LogLevel level, std::string text);

  template <typename... Args>
  static void Debug(fmt::format_string<Args...> f, Args&&... args) {
    if (Passes(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    if (Passes(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    if (Passes(LogLevel::Warning)) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    if (Passes(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static bool Passes(LogLevel level);
};

/// Captures every record (ignoring the level filter and the off switch) while alive; restores the
/// previous sink and settings on destruction. For tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  /// True when some record's text equals `text` exactly.
  bool Contains(std::string_view text) const;
  /// True when some record at `level` has exactly this text.
  bool Contains(LogLevel level, std::string_view text) const;
  /// Number of records whose text equals `text`.
  int Count(std::string_view text) const;
  void Clear() { records_.clear(); }

 private:
  std::vector<LogRecord> records_;
  LogSink previousSink_;
  LogLevel previousLevel_;
  bool previousEnabled_;
};

}  // namespace eng
