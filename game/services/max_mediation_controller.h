// MaxMediationController: the ad facade's adapter over the ad-mediation service — loads with retry
// back-off, readiness, display, banner and MRec, and the revenue and attribution reports.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "eng/platform/ad_mediation.h"
#include "eng/platform/main_thread.h"
#include "services/analytics_revenue_ads.h"

namespace game {

class AdManager;

/// Which formats the adapter sets up (flags).
enum class TypeAdsMax : int { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };
constexpr TypeAdsMax operator|(TypeAdsMax a, TypeAdsMax b) {
  return static_cast<TypeAdsMax>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TypeAdsMax set, TypeAdsMax flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

/// Owned by the `AdManager` (its `adsManager`). Unit ids come from the identity settings; a missing
/// one is replaced by a fixed local name so the stand-ins still serve adverts in an unconfigured
/// build. Every failed load is retried after 2^min(6, n) seconds of unscaled time, n counting the
/// failures since the format last loaded. Main thread only.
class MaxMediationController {
 public:
  explicit MaxMediationController(AdManager* owner);

  AdManager* adsManager = nullptr;
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  TypeAdsMax TypeAdsUse = TypeAdsMax::Inter | TypeAdsMax::Banner | TypeAdsMax::Reward;

  /// Starts the SDK with the key and the attribution device id as user id; when it is ready, sets up
  /// the formats of `TypeAdsUse`.
  void Init();

  // [SECTION] Interstitial
  void InitializeInterstitialAds();
  void LoadInterstitial();
  bool IsInterstitialReady() const;
  /// Shows a ready interstitial (clearing the game controller's app-open flag first).
  void ShowInterstitial(std::string_view placement);

  // [SECTION] Rewarded video
  void InitializeRewardedAds();
  void LoadRewardedAd();
  bool IsRewardedReady() const;
  /// Shows a ready rewarded video (clearing the game controller's app-open flag first).
  void ShowRewardedAd(std::string_view placement);

  // [SECTION] Rewarded interstitial
  void InitializeRewardedInterstitialAds();
  /// Loads only when none is ready.
  void LoadRewardedInterstitialAd();
  bool IsRewardedInterstitialReady() const;
  void ShowRewardedInterstitialAd(std::string_view placement);

  // [SECTION] Banner and MRec
  void InitializeBannerAds();
  /// False when there is no ad service or the banner was not set up.
  bool ShowBanner();
  void HideBanner();
  void ToggleBannerVisibility();
  void InitializeMRecAds();
  void ShowMRec();
  void HideMRec();
  void ToggleMRecVisibility();

  /// Seconds before the retry that follows the `attempt`-th failure in a row (>= 1): 2, 4, ... 64.
  static double RetryDelaySeconds(int attempt);

  /// Clears the game controller's `IsShowAdOpen` before a full-screen advert (set by the game
  /// controller), so coming back from the advert does not show an app-open advert.
  static std::function<void()> clearShowAdOpen;
  /// The game controller's `LoadBannerAds`, run whenever a banner has loaded.
  static std::function<void()> onBannerLoaded;

  static const std::string& InterstitialUnit();
  static const std::string& RewardedUnit();
  static const std::string& RewardedInterstitialUnit();
  static const std::string& BannerUnit();
  static const std::string& MRecUnit();

 private:
  void Retry(int& attempt, void (MaxMediationController::*load)());
  // What every full-screen format does: reset its counter when loaded, retry with back-off when a
  // load fails, load again after a display failure or when closed.
  eng::AdCallbacks FullScreenCallbacks(int MaxMediationController::*attempt,
                                       void (MaxMediationController::*load)());
  static void LoadUnit(eng::AdUnitKind kind, const std::string& unit);
  static bool IsUnitReady(eng::AdUnitKind kind, const std::string& unit);
  // Shows a ready advert; full-screen formats that return to the game clear the app-open flag first.
  static void ShowUnit(eng::AdUnitKind kind, const std::string& unit, std::string_view placement,
                       bool clearsAppOpen);
  // Hands the facade's reward slot 1.
  void PayReward() const;
  void ReportRevenue(const eng::AdInfo& info, AdFormat format, std::string_view formatText) const;
  static void Attribute(const std::string& event, const std::string& value);

  bool bannerCreated_ = false;
  bool mrecCreated_ = false;
  eng::MainThreadToken token_;
};

}  // namespace game
