// AdManager: the one advert facade all game code calls — rewarded videos with their four outcomes,
// interstitials, the banner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "eng/core/component.h"
#include "services/i_ads_manager.h"
#include "services/max_mediation_controller.h"

namespace game {

/// One scene object, kept across scene loads; the first one registers with the SDK registry as
/// ADVERTISEMENT and becomes `Instance()`, later ones destroy their object. Main thread only.
///
/// A rewarded request pays through its callback with 1: a rewarded video or a rewarded interstitial
/// when it was watched to the end, and a plain interstitial standing in for a video when it closes.
class AdManager : public eng::Behaviour, public IAdsManager {
 public:
  static constexpr std::string_view kNoVideoText = "No Video!";
  static constexpr std::string_view kNoInternetText = "No Internet!";

  AdManager();
  ~AdManager() override;
  std::string TypeName() const override { return "AdManager"; }

  /// The live facade, or null.
  static AdManager* Instance();
  /// The adapter (owned).
  MaxMediationController& MaxMediation() { return *maxMediation_; }

  // Listener slots; only onClosed and onGetReward are invoked.
  std::function<void()> onLoaded;
  std::function<void(const std::string&)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void()> onLeavingApplication;
  std::function<void(int)> onGetReward;

  /// Starts the adapter (called by the game controller when it starts).
  void Init();
  /// True when a rewarded video is ready; otherwise starts a load of the fallback format.
  bool IsReady();
  /// `ShowAdsReward`, then the message dialog with "No Video!" or "No Internet!" on those outcomes.
  RewardAdStatus ShowAdsRewardWithPopup(std::function<void(int)> OnRewarded, std::string_view placement,
                                        bool isAutoLog);

  // [SECTION] IAdsManager
  void RegisterInterstitialListener() override {}
  /// Not implemented (no caller): logs an error and does nothing.
  void LoadInterstitial(int adsId, bool isRefresh) override;
  /// Shows the advert of kind `id` (0 none, 1 interstitial, 2 rewarded video, 4 rewarded
  /// interstitial) when loaded; false when not loaded or of an unknown kind.
  bool ShowInterstitial(std::string_view placement, int id) override;
  /// Stores the four listeners in the slots, then `ShowInterstitial(placement, id)`.
  bool ShowInterstitial(std::string_view placement, int id, std::function<void()> onOpened,
                        std::function<void()> onClosed, std::function<void()> onLeavingApplication,
                        std::function<void(int)> onGetReward) override;
  bool HideInterstitial(int) override { return false; }
  /// Kind 0 runs `onClosed` and is loaded; other known kinds start a load when not ready.
  bool IsInterstitialLoaded(int id) override;
  /// Not implemented (no caller): logs an error.
  void OnBack() override;
  /// One of the four outcomes; see `RewardAdStatus`. `OnRewarded` receives 1 when the reward is
  /// earned. With `isAutoLog` the failures are logged as analytics events.
  RewardAdStatus ShowAdsReward(std::function<void(int)> OnRewarded, std::string_view placement,
                               bool isAutoLog) override;
  void RegisterBannerListener() override {}
  /// False (logged) when the banner could not be shown.
  bool ShowBanner(int bannerId) override;
  bool HideBanner(int bannerId) override;
  /// Not implemented (no caller): logs an error and gives 0.
  float GetBannerWidth() override;
  float GetBannerHeight() override;

  /// Shows the one-line message dialog; set by the UI. The default writes a log line.
  static std::function<void(const std::string&)> showPopupDialog;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class MaxMediationController;
  // An interstitial closed or failed to show; pays a reward it owes as a stand-in for a video.
  void OnInterstitialHidden();
  void OnInterstitialDisplayFailed();

  bool rewardOnInterstitialClose_ = false;
  std::unique_ptr<MaxMediationController> maxMediation_;
};

}  // namespace game
