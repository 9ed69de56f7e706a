// The service stand-ins of a desktop build: their settings file and one owner that installs them all.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "eng/platform/covering_ad_presenter.h"
#include "eng/platform/data_folder.h"
#include "eng/platform/headless_ad_presenter.h"
#include "eng/platform/local_ad_mediation.h"
#include "eng/platform/local_app_open_ads.h"
#include "eng/platform/local_attribution.h"
#include "eng/platform/local_cloud_services.h"
#include "eng/platform/local_notifications.h"
#include "eng/platform/services.h"
#include "eng/platform/settings_file.h"
#include "eng/platform/web_client.h"

namespace eng {

/// Everything the stand-ins can be told, read from `services.json` in the data folder:
///
///     { "simulateOffline": false,
///       "ads":     { "fillRate": 0.9, "noFill": false, "forcedLoadFailures": 0, "loadSeconds": 1,
///                    "initSeconds": 0.5, "interstitialSeconds": 5, "rewardedSeconds": 15,
///                    "rewardedInterstitialSeconds": 10, "adViewRefreshSeconds": 30, "countryCode": "US" },
///       "appOpen": { ...the same keys, for the app-open SDK; missing ones come from "ads"... },
///       "cloud":   { "dependencyCheckFails": false, "dependencyCheckSeconds": 0.2,
///                    "remoteConfigUrl": "", "remoteConfigFetchesPerHour": 5 },
///       "notifications": { "available": true } }
///
/// Missing keys keep their defaults; values out of range are clamped.
struct LocalServiceSettings {
  static constexpr std::string_view kFileName = "services.json";

  bool simulateOffline = false;
  LocalAdSettings ads;
  LocalAdSettings appOpen;
  LocalCloudSettings cloud;
  bool notificationsAvailable = true;
  /// Package identifiers the device reports as installed ("installedPackages").
  std::vector<std::string> installedPackages;

  /// Reads the settings above from `file`.
  static LocalServiceSettings From(const SettingsFile& file);
  /// Reads `path`, or `services.json` in `folder` when `path` is empty.
  static LocalServiceSettings Load(const DataFolder& folder, const std::filesystem::path& path = {});
};

/// Owns one of each stand-in, wired to each other (the presenter, the web client) and to the data
/// folder. `Install` makes them the current `Services` and applies the offline switch (the settings,
/// then `RECESS_OFFLINE` when set); destruction uninstalls them if they are still current.
class LocalServices {
 public:
  /// @param seed seeds the advert stand-ins (fill draws, revenues)
  LocalServices(const DataFolder& folder, LocalServiceSettings settings, std::uint64_t seed = 1);
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  void Install();
  /// The stand-ins installed last and still alive, or null (a visible presenter finds them here).
  static LocalServices* Installed();
  /// The set these stand-ins form.
  ServiceSet Set();

  WebClient& Web() { return web_; }
  LocalCloudServices& Cloud() { return cloud_; }
  LocalAttribution& Attribution() { return attribution_; }
  LocalNotifications& Notifications() { return notifications_; }
  LocalAdMediation& Ads() { return ads_; }
  LocalAppOpenAds& AppOpen() { return appOpen_; }
  HeadlessAdPresenter& Presenter() { return presenter_; }
  /// Shows adverts through `presenter` instead of the headless one (a visible overlay); null puts the
  /// headless one back. Not owned.
  void SetPresenter(AdPresenter* presenter);
  AdPresenter* ActivePresenter() const { return activePresenter_; }
  /// Raised with true while a full-screen advert covers the app (it is then in the background, as on
  /// a phone) and with false when the advert closes.
  Event<bool>& OnAppCovered() { return cover_.onCovered; }
  bool AppCovered() const { return cover_.Covered(); }
  const LocalServiceSettings& Settings() const { return settings_; }

 private:
  LocalServiceSettings settings_;
  WebClient web_;
  HeadlessAdPresenter presenter_;
  AdPresenter* activePresenter_ = nullptr;
  /// What the stand-ins present through: the active presenter, with the app sent to the background.
  CoveringAdPresenter cover_{&presenter_};
  LocalCloudServices cloud_;
  LocalAttribution attribution_;
  LocalNotifications notifications_;
  LocalAdMediation ads_;
  LocalAppOpenAds appOpen_;
};

}  // namespace eng
