// The cloud-services stand-in (its readiness check runs in local_cloud_check*.cpp).
#include "eng/platform/local_cloud_services.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include "eng/core/log.h"
#include "eng/platform/web_client.h"
#include "local_cloud_check.h"

namespace eng {
namespace {

// Sets up local analytics and remote config from one data folder, and checks on a worker thread
// whether that folder takes writes. The check waits out a delay, then posts its status to the main
// thread. A shared stop flag lets the destructor end the wait early and join.
std::filesystem::path ChildOrRoot(const DataFolder& folder, std::string_view name) {
  auto child = folder.Child(name);
  return child ? child.Value() : folder.Root() / std::string(name);
}

LocalRemoteConfigSettings RemoteSettings(const DataFolder& folder, const LocalCloudSettings& s) {
  LocalRemoteConfigSettings out;
  // Values from a configured address steer the game, so only a verified server gives them.
  const bool usable = !s.remoteConfigUrl.empty() && WebClient::IsSecureOrLoopback(s.remoteConfigUrl);
  if (!s.remoteConfigUrl.empty() && !usable) {
    Log::Error(
        "LocalCloudServices: the remote configuration address is not https (plain http only to this "
        "machine); reading the local {} instead",
        LocalRemoteConfig::kSourceFileName);
  }
  out.sourceUrl = usable ? s.remoteConfigUrl
                         : WebClient::FileUrl(ChildOrRoot(folder, LocalRemoteConfig::kSourceFileName));
  out.fetchesPerHour = s.remoteConfigFetchesPerHour;
  return out;
}

}  // namespace

namespace detail {

bool FolderTakesWrites(const std::filesystem::path& root) {
  const std::filesystem::path probe = root / ".services-check";
  bool ok = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "ok";
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  // The error-code form does not throw, and a failed removal leaves the answer unchanged.
  std::filesystem::remove(probe, ec);
  return ok;
}

}  // namespace detail

LocalCloudServices::LocalCloudServices(const DataFolder& folder, LocalCloudSettings settings, WebClient& web)
    : root_(folder.Root()),
      settings_(std::move(settings)),
      analytics_(ChildOrRoot(folder, LocalAnalytics::kFileName)),
      remoteConfig_(ChildOrRoot(folder, LocalRemoteConfig::kStateFileName), RemoteSettings(folder, settings_),
                    web) {}

LocalCloudServices::~LocalCloudServices() {
  *stop_ = true;
  if (checker_.joinable()) checker_.join();
}

}  // namespace eng
