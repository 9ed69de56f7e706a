// TamberConfig: the build's fixed identity (version) and the identity settings read from a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "eng/platform/data_folder.h"
#include "eng/platform/settings_file.h"

namespace game {

/// Version constants plus identity settings that never live in code: the mediation SDK key, the advert
/// unit ids, the advertising application id, the attribution developer key, the promotion endpoint,
/// the app package identifier and the store app id. They are read from `identity.json` in the data
/// folder (or a path given on the command line):
///
///     { "mediationSdkKey": "...86 letters, digits, - or _...",
///       "interstitialAdUnitId": "16 lower-case hex digits", "rewardedAdUnitId": "...",
///       "bannerAdUnitId": "...", "rewardedInterstitialAdUnitId": "...", "mrecAdUnitId": "",
///       "appOpenAdUnitIds": ["three ids: 11 letters or '-', 16 digits, '/', 10 digits", ...],
///       "advertisingAppId": "11 letters or '-', 16 digits, '~', 10 digits",
///       "attributionDevKey": "22 letters and digits",
///       "promotionEndpoint": "https://...", "appPackageIdentifier": "com.example.app",
///       "appleAppId": "10 digits" }
///
/// A value that is absent or not of its form counts as missing; missing values leave their service
/// unconfigured (it still runs, locally). The values are never logged: loading logs one line naming
/// what is set and what is missing. Main thread only.
class TamberConfig {
 public:
  static constexpr std::string_view kVersionName = "1.0.1";
  static constexpr int kVersionCode = 20001;
  static constexpr std::string_view kIdentityFileName = "identity.json";
  static constexpr std::string_view kStoreLinkPrefix = "market://details?id=";

  /// Takes the identity settings from `file` (everything missing that it lacks).
  static void LoadIdentity(const eng::SettingsFile& file);
  /// Reads `path`, or `identity.json` in `folder` when `path` is empty.
  static void LoadIdentity(const eng::DataFolder& folder, const std::filesystem::path& path = {});
  /// Forgets every identity setting.
  static void Reset();

  static const std::string& MediationSdkKey();
  static const std::string& InterstitialAdUnitId();
  static const std::string& RewardedAdUnitId();
  static const std::string& BannerAdUnitId();
  /// Usually not configured (the rewarded-interstitial format is off unless asked for).
  static const std::string& RewardedInterstitialAdUnitId();
  /// Usually empty.
  static const std::string& MRecAdUnitId();
  /// Up to three app-open unit ids, in the order they are tried.
  static const std::vector<std::string>& AppOpenAdUnitIds();
  static const std::string& AdvertisingAppId();
  static const std::string& AttributionDevKey();
  static const std::string& PromotionEndpoint();
  static const std::string& AppPackageIdentifier();
  static const std::string& AppleAppId();
  /// "market://details?id=" followed by the app package identifier.
  static std::string StoreLink();

  // Forms of the settings, exposed for the settings tool and tests.
  static bool IsSdkKeyForm(std::string_view text);
  static bool IsAdUnitIdForm(std::string_view text);
  static bool IsAppOpenUnitIdForm(std::string_view text);
  static bool IsAdvertisingAppIdForm(std::string_view text);
  static bool IsAttributionKeyForm(std::string_view text);
  static bool IsEndpointForm(std::string_view text);
  static bool IsPackageIdentifierForm(std::string_view text);
  static bool IsAppleAppIdForm(std::string_view text);
};

}  // namespace game
