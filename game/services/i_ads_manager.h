// IAdsManager: the operations of an ads manager as the SDK registry exposes them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/sdk_manager.h"

namespace game {

/// Result of a rewarded request.
enum class RewardAdStatus : int {
  NoInternet = 0,
  ShowVideoReward = 1,
  ShowInterstitialReward = 2,
  NoVideoNoInterstitialReward = 3,
};

/// Ad kind ids of `ShowInterstitial` and `IsInterstitialLoaded`.
enum AdKindId : int {
  kAdKindNone = 0,  ///< counts as shown at once
  kAdKindInterstitial = 1,
  kAdKindRewardedVideo = 2,
  kAdKindRewardedInterstitial = 4,
};

class IAdsManager : public ISdkService {
 public:
  virtual void RegisterInterstitialListener() = 0;
  virtual void LoadInterstitial(int adsId, bool isRefresh) = 0;
  virtual bool ShowInterstitial(std::string_view placement, int id) = 0;
  virtual bool ShowInterstitial(std::string_view placement, int id, std::function<void()> onOpened,
                                std::function<void()> onClosed, std::function<void()> onLeavingApplication,
                                std::function<void(int)> onGetReward) = 0;
  virtual bool HideInterstitial(int id) = 0;
  virtual bool IsInterstitialLoaded(int id) = 0;
  virtual void OnBack() = 0;
  virtual RewardAdStatus ShowAdsReward(std::function<void(int)> OnRewarded, std::string_view placement,
                                       bool isAutoLog) = 0;
  virtual void RegisterBannerListener() = 0;
  virtual bool ShowBanner(int bannerId) = 0;
  virtual bool HideBanner(int bannerId) = 0;
  virtual float GetBannerWidth() = 0;
  virtual float GetBannerHeight() = 0;
};

}  // namespace game
