// The analytics stand-in's JSON-lines file.
#include "eng/platform/local_analytics.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "eng/core/log.h"
#include "log_text.h"
#include "service_files.h"

namespace eng {
namespace {
// Writes analytics to a local file as one JSON object per line, either an event or a user property
// change. Events are grouped into numbered visits by the gap between them, and each event line
// carries the user properties held at that moment. Invalid names are dropped with a warning, and
// string values are cut to a byte limit. While collection is disabled, calls are discarded rather
// than queued.
constexpr std::size_t kMaxNameBytes = 40;
constexpr std::size_t kMaxValueBytes = 100;
}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

// Accepts 1 to 40 bytes, starting with a letter and continuing with letters, digits or
// underscores: "level_2" passes, "2level" and "_level" do not. The unsigned char casts matter
// because the character functions are undefined for negative values.
bool LocalAnalytics::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes || !std::isalpha(static_cast<unsigned char>(name[0])))
    return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
  enabled_ = enabled;
}

void LocalAnalytics::SetSessionTimeout(std::chrono::seconds timeout) {
  if (timeout.count() <= 0) {
    Log::Warning("LocalAnalytics::SetSessionTimeout: time-out must be positive ({} s); unchanged",
                 timeout.count());
    return;
  }
  sessionTimeout_ = timeout;
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (!enabled_) return;
  if (!IsValidName(name)) {
    Log::Warning("LocalAnalytics::SetUserProperty: invalid property name {}; dropped",
                 detail::LogQuoted(name));
    return;
  }
  const std::string text(value.substr(0, kMaxValueBytes));
  // An empty value removes the property from later events, yet the removal is still written as a
  // line with an empty value.
  if (text.empty()) {
    userProperties_.erase(std::string(name));
  } else {
    userProperties_[std::string(name)] = text;
  }
  nlohmann::ordered_json line;
  line["time"] = detail::FormatUtc(WallClock::Now());
  line["visit"] = visit_;
  line["user_property"] = std::string(name);
  line["value"] = text;
  // The byte cut can split a UTF-8 character. The replace handler substitutes invalid bytes, where
  // the default handler would throw.
  Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  if (!enabled_) return;
  if (!IsValidName(name)) {
    Log::Warning("LocalAnalytics::LogEvent: invalid event name {}; dropped", detail::LogQuoted(name));
    return;
  }
  const WallClock::TimePoint now = WallClock::Now();
  // The gap runs from the previous event, not from the start of the visit. With a 30 s time-out,
  // events at 0, 20 and 45 s share a visit, and one at 76 s opens the next. A gap of exactly 30 s
  // does not.
  if (visit_ == 0 || now - lastEventAt_ > sessionTimeout_) ++visit_;
  lastEventAt_ = now;

  // Starts as an object so that an event without parameters writes {} and not null.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) {
    if (!IsValidName(p.name)) {
      Log::Warning("LocalAnalytics::LogEvent: invalid parameter name {} of {}; dropped",
                   detail::LogQuoted(p.name), name);
      // Only the bad parameter is lost; the event is still written with the others.
      continue;
    }
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            params[p.name] = v.substr(0, kMaxValueBytes);
          } else {
            params[p.name] = v;
          }
        },
        p.value);
  }
  nlohmann::ordered_json line;
  line["time"] = detail::FormatUtc(now);
  line["visit"] = visit_;
  line["event"] = std::string(name);
  line["params"] = std::move(params);
  line["user"] = userProperties_;
  Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalytics::Write(const std::string& line) {
  if (detail::AppendLine(file_, line)) {
    writeFailed_ = false;
    return;
  }
  // Logs the first failure of a run only; a successful write rearms the message.
  if (!writeFailed_) Log::Error("LocalAnalytics: cannot append to {}", file_.string());
  writeFailed_ = true;
}

}  // namespace eng
