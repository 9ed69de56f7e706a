// The remote-configuration stand-in: values from a local JSON file or a web endpoint, kept on disk.
#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "eng/platform/cloud_services.h"
#include "eng/platform/main_thread.h"

namespace eng {

class WebClient;

struct LocalRemoteConfigSettings {
  /// Where values are fetched from: an http(s) URL, or a `file://` URL of a local JSON file.
  std::string sourceUrl;
  /// Fetches that reach the source within an hour before further ones are throttled; >= 1.
  int fetchesPerHour = 5;
  float timeoutSeconds = 10;
};

/// The source is one JSON object; each member becomes a value as text (texts as they are, numbers and
/// true/false written out, objects and arrays as compact JSON; nulls skipped).
///
/// The service's own storage (`stateFile`, rewritten atomically) keeps the activated values, the last
/// fetched values with their fetch time (the cache that serves fetches within the expiration), the
/// last fetch status and the recent fetch times used for throttling. A missing or unreadable file
/// starts empty (an unreadable one with an error line). Main thread only.
class LocalRemoteConfig final : public RemoteConfigService {
 public:
  static constexpr std::string_view kStateFileName = "remote_config_state.json";
  static constexpr std::string_view kSourceFileName = "remote_config.json";

  /// @param web used for every fetch; must outlive the service
  LocalRemoteConfig(std::filesystem::path stateFile, LocalRemoteConfigSettings settings, WebClient& web);
  ~LocalRemoteConfig() override;

  void SetDefaults(std::map<std::string, std::string> defaults,
                   std::function<void(TaskOutcome)> done) override;
  void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) override;
  void Activate(std::function<void(TaskOutcome, bool changed)> done) override;
  RemoteConfigInfo Info() const override { return info_; }
  std::vector<std::string> Keys() const override;
  RemoteConfigValue GetValue(std::string_view key) const override;

  /// Fetches that reached the source (not served from the cache), this run.
  int SourceFetches() const { return sourceFetches_; }

 private:
  void Load();
  void Save() const;
  void FinishFetch(bool ok, std::map<std::string, std::string> values);

  std::filesystem::path stateFile_;
  LocalRemoteConfigSettings settings_;
  WebClient& web_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::map<std::string, std::string> fetched_;
  bool hasFetched_ = false;
  WallClock::TimePoint activeFetchTime_{};
  std::deque<WallClock::TimePoint> recentFetches_;
  RemoteConfigInfo info_;
  bool fetching_ = false;
  std::vector<std::function<void(TaskOutcome)>> waiting_;
  int sourceFetches_ = 0;
  MainThreadToken token_;
};

}  // namespace eng
