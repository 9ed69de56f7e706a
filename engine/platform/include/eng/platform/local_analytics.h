// The analytics stand-in: events and user properties appended as JSON lines to a file.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "eng/platform/cloud_services.h"

namespace eng {

/// Writes one JSON object per line to its file, flushed at once:
/// `{"time":"2026-12-23T13:05:09Z","visit":1,"event":"tap_to_play","params":{...},"user":{...}}` for
/// an event (parameters in the order given, the current user properties alongside) and
/// `{"time":...,"visit":...,"user_property":"last_login","value":"357"}` for a property change.
/// A visit begins with the first event and after every idle gap longer than the session time-out
/// (30 minutes unless set), measured on the wall clock. Main thread only.
class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  /// @param file the JSON-lines file; its folder must exist
  explicit LocalAnalytics(std::filesystem::path file);

  void SetCollectionEnabled(bool enabled) override;
  void SetSessionTimeout(std::chrono::seconds timeout) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;

  bool CollectionEnabled() const { return enabled_; }
  std::chrono::seconds SessionTimeout() const { return sessionTimeout_; }
  /// Visit number of the last event (0 before the first).
  int Visit() const { return visit_; }
  const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
  const std::filesystem::path& File() const { return file_; }

  /// True for names of 1..40 letters, digits or '_' that start with a letter.
  static bool IsValidName(std::string_view name);

 private:
  void Write(const std::string& line);

  std::filesystem::path file_;
  bool enabled_ = true;
  bool writeFailed_ = false;
  std::chrono::seconds sessionTimeout_{30 * 60};
  int visit_ = 0;
  WallClock::TimePoint lastEventAt_{};
  std::map<std::string, std::string> userProperties_;
};

}  // namespace eng
