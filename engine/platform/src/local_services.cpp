// The stand-ins' settings file and their owner.
#include "eng/platform/local_services.h"

#include <algorithm>

#include "eng/core/log.h"
#include "eng/platform/reachability.h"

namespace eng {
namespace {

void ReadFloat(const SettingsFile& f, std::string_view key, float& out, float lo, float hi) {
  if (auto v = f.GetNumber(key)) out = std::clamp(static_cast<float>(*v), lo, hi);
}

void ReadAds(const SettingsFile& f, LocalAdSettings& ads) {
  if (auto v = f.GetNumber("fillRate")) ads.fillRate = std::clamp(*v, 0.0, 1.0);
  if (auto v = f.GetBool("noFill")) ads.noFill = *v;
  if (auto v = f.GetNumber("forcedLoadFailures"))
    ads.forcedLoadFailures = static_cast<int>(std::clamp(*v, 0.0, 1e6));
  ReadFloat(f, "initSeconds", ads.initSeconds, 0, 60);
  ReadFloat(f, "loadSeconds", ads.loadSeconds, 0, 60);
  ReadFloat(f, "interstitialSeconds", ads.interstitialSeconds, 0.1f, 120);
  ReadFloat(f, "rewardedSeconds", ads.rewardedSeconds, 0.1f, 120);
  ReadFloat(f, "rewardedInterstitialSeconds", ads.rewardedInterstitialSeconds, 0.1f, 120);
  ReadFloat(f, "appOpenSeconds", ads.appOpenSeconds, 0.1f, 120);
  ReadFloat(f, "adViewRefreshSeconds", ads.adViewRefreshSeconds, 1, 3600);
  if (auto v = f.GetString("countryCode"); v && v->size() == 2) ads.countryCode = *v;
}

// Returns a reference to the pointer, so that Install and the destructor can assign through it.
LocalServices*& InstalledServices() {
  static LocalServices* installed = nullptr;
  return installed;
}

}  // namespace

LocalServiceSettings LocalServiceSettings::From(const SettingsFile& file) {
  LocalServiceSettings s;
  if (auto v = file.GetBool("simulateOffline")) s.simulateOffline = *v;
  ReadAds(file.Section("ads"), s.ads);
  s.appOpen = s.ads;
  ReadAds(file.Section("appOpen"), s.appOpen);
  const SettingsFile cloud = file.Section("cloud");
  if (auto v = cloud.GetBool("dependencyCheckFails")) s.cloud.dependencyCheckFails = *v;
  ReadFloat(cloud, "dependencyCheckSeconds", s.cloud.dependencyCheckSeconds, 0, 10);
  if (auto v = cloud.GetString("remoteConfigUrl")) s.cloud.remoteConfigUrl = *v;
  if (auto v = cloud.GetNumber("remoteConfigFetchesPerHour")) {
    s.cloud.remoteConfigFetchesPerHour = static_cast<int>(std::clamp(*v, 1.0, 1000.0));
  }
  if (auto v = file.Section("notifications").GetBool("available")) s.notificationsAvailable = *v;
  s.installedPackages = file.GetStringList("installedPackages");
  return s;
}

LocalServiceSettings LocalServiceSettings::Load(const DataFolder& folder, const std::filesystem::path& path) {
  const std::filesystem::path file = path.empty() ? folder.Root() / std::string(kFileName) : path;
  return From(SettingsFile::Load(file, "service stand-in settings"));
}

LocalServices::LocalServices(const DataFolder& folder, LocalServiceSettings settings, std::uint64_t seed)
    : settings_([&] {
        settings.ads.seed = seed;
        settings.appOpen.seed = seed + 1;
        return std::move(settings);
      }()),
      activePresenter_(&presenter_),
      cloud_(folder, settings_.cloud, web_),
      attribution_(folder),
      notifications_(folder, settings_.notificationsAvailable),
      ads_(settings_.ads, &cover_),
      appOpen_(settings_.appOpen, &cover_) {}

LocalServices::~LocalServices() {
  // Compared by address, so destroying an instance that another has since replaced leaves the
  // newer set installed.
  if (Services::Current().ads == &ads_) Services::Install({});
  if (InstalledServices() == this) InstalledServices() = nullptr;
}

LocalServices* LocalServices::Installed() {
  return InstalledServices();
}

ServiceSet LocalServices::Set() {
  ServiceSet set;
  set.web = &web_;
  set.cloud = &cloud_;
  set.attribution = &attribution_;
  set.notifications = &notifications_;
  set.ads = &ads_;
  set.appOpenAds = &appOpen_;
  set.adPresenter = activePresenter_;
  return set;
}

void LocalServices::Install() {
  Reachability::SetSimulatedOffline(settings_.simulateOffline);
  // Runs second so that the environment overrides the file: simulateOffline true with the variable
  // at 0 ends with the switch off.
  Reachability::ApplyEnvironment();
  Services::Install(Set());
  InstalledServices() = this;
}

void LocalServices::SetPresenter(AdPresenter* presenter) {
  activePresenter_ = presenter != nullptr ? presenter : &presenter_;
  cover_.SetInner(activePresenter_);
  if (Services::Current().ads == &ads_) Services::Install(Set());
}

}  // namespace eng
