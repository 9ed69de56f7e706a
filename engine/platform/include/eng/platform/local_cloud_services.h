// The cloud-services stand-in: a readiness check on a worker thread, local analytics and remote config.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "eng/platform/cloud_services.h"
#include "eng/platform/data_folder.h"
#include "eng/platform/local_analytics.h"
#include "eng/platform/local_remote_config.h"
#include "eng/platform/main_thread.h"

namespace eng {

struct LocalCloudSettings {
  /// The readiness check answers a failure (to exercise the game's "services unavailable" path).
  bool dependencyCheckFails = false;
  /// Real seconds the readiness check takes on its worker thread, 0..10.
  float dependencyCheckSeconds = 0.2f;
  /// Where remote values come from: an https address (plain http only to this machine, for tests);
  /// empty, or any other address (refused with an error line): the `remote_config.json` file in the
  /// data folder.
  std::string remoteConfigUrl;
  int remoteConfigFetchesPerHour = 5;
};

/// Files in the data folder: `analytics.jsonl` and `remote_config_state.json`. The readiness check
/// also verifies that the data folder takes writes. Main thread only.
class LocalCloudServices final : public CloudServices {
 public:
  /// @param web used by remote configuration; must outlive the service
  LocalCloudServices(const DataFolder& folder, LocalCloudSettings settings, WebClient& web);
  /// Waits for a running readiness check to stop (its answer is dropped).
  ~LocalCloudServices() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  AnalyticsService& Analytics() override { return analytics_; }
  RemoteConfigService& RemoteConfig() override { return remoteConfig_; }

  LocalAnalytics& LocalAnalyticsService() { return analytics_; }
  LocalRemoteConfig& LocalRemoteConfigService() { return remoteConfig_; }

 private:
  std::filesystem::path root_;
  LocalCloudSettings settings_;
  LocalAnalytics analytics_;
  LocalRemoteConfig remoteConfig_;
  std::thread checker_;
  std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
  MainThreadToken token_;
};

}  // namespace eng
