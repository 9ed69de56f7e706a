// The advert facade: rewarded outcomes, kinds of interstitial, banner.
#include "services/ad_manager.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/platform/reachability.h"
#include "services/analytics.h"
#include "services/sdk_manager.h"

namespace game {
namespace {

// Routes the game's advert requests to the mediation adapter and brings the rewards back. A
// rewarded request goes through ShowAdsReward, which tries a video, then one fallback format, and
// passes its callback to ShowInterstitial; that stores it in onGetReward, a slot shared by all
// requests. The adapter reports closed or failed interstitials to the two private handlers. The
// instance pointer held here is set in Awake, so Instance() gives null before that.
AdManager*& TheAdManager() {
  static AdManager* instance = nullptr;
  return instance;
}

}  // namespace

std::function<void(const std::string&)> AdManager::showPopupDialog = [](const std::string& text) {
  eng::Log::Info("PopupDialogCanvas: {}", text);
};

AdManager::AdManager() : maxMediation_(std::make_unique<MaxMediationController>(this)) {
  SetCallbacks(0);
}

AdManager::~AdManager() {
  // The comparison matters for duplicates: destroying a second manager must not clear the pointer
  // to the live one.
  if (TheAdManager() == this) TheAdManager() = nullptr;
}

AdManager* AdManager::Instance() {
  return TheAdManager();
}

void AdManager::Awake() {
  if (TheAdManager() == nullptr) {
    SdkManager::Instance()->RegisterService(ServiceType::ADVERTISEMENT, this);
    TheAdManager() = this;
    // Only a root object is marked to survive scene loads; one with a parent is left as it is.
    if (eng::World* world = eng::World::Current(); world != nullptr && gameObject()->Parent() == nullptr) {
      world->DontDestroyOnLoad(gameObject());
    }
  } else if (TheAdManager() != this) {
    eng::Destroy(gameObject());
  }
}

void AdManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here, and must leave the live manager's
  // registration alone.
  if (TheAdManager() != this) return;
  SdkManager::Instance()->UnregisterService(ServiceType::ADVERTISEMENT, this);
  TheAdManager() = nullptr;
}

void AdManager::Init() {
  maxMediation_->Init();
}

bool AdManager::IsReady() {
  if (maxMediation_->IsRewardedReady()) return true;
  // Not a pure query: each false answer asks for the same format that ShowAdsReward tries next,
  // chosen by the Inter_Reward flag.
  if (HasFlag(maxMediation_->TypeAdsUse, TypeAdsMax::Inter_Reward)) {
    maxMediation_->LoadRewardedInterstitialAd();
  } else {
    maxMediation_->LoadInterstitial();
  }
  return false;
}

// Checks in order: connection, rewarded video, fallback, nothing. On NoInternet and
// NoVideoNoInterstitialReward the callback is neither stored nor called, so the caller learns of
// the failure from the returned status alone.
RewardAdStatus AdManager::ShowAdsReward(std::function<void(int)> OnRewarded, std::string_view placement,
                                        bool isAutoLog) {
  // An owned copy, because the reward callback below runs later, when the text behind the view may
  // be gone.
  const std::string where(placement);
  if (!eng::Reachability::IsInternetReachable()) {
    if (isAutoLog) {
      Analytics::LogEventByName("Monetize_reward_no_internet");
      Analytics::LogEventByName("Monetize_interstitial_no_internet");
    }
    return RewardAdStatus::NoInternet;
  }
  if (IsReady()) {
    // The watch events are logged when the reward arrives, not when the video opens, and before
    // the game's own callback. The fallbacks below pass OnRewarded unwrapped, so they log neither
    // event.
    auto paid = [OnRewarded, where](int reward) {
      Analytics::LogEventWatchVideo(where);
      Analytics::LogEventByName(where);
      if (OnRewarded) OnRewarded(reward);
    };
    ShowInterstitial(where, kAdKindRewardedVideo, nullptr, nullptr, nullptr, paid);
    return RewardAdStatus::ShowVideoReward;
  }
  // With isAutoLog, a missing video logs this one event if a fallback then shows, and three events
  // in all if nothing does.
  if (isAutoLog) Analytics::LogEventByName("Monetize_no_reward");
  // The flag selects one fallback, not a chain: with Inter_Reward set, a plain interstitial is not
  // tried even when no rewarded interstitial is loaded.
  if (HasFlag(maxMediation_->TypeAdsUse, TypeAdsMax::Inter_Reward)) {
    if (IsInterstitialLoaded(kAdKindRewardedInterstitial)) {
      ShowInterstitial(where, kAdKindRewardedInterstitial, nullptr, nullptr, nullptr, OnRewarded);
      return RewardAdStatus::ShowInterstitialReward;
    }
  } else if (IsInterstitialLoaded(kAdKindInterstitial)) {
    // The show call must come before the flag is raised, since ShowInterstitial clears that flag
    // for this kind.
    ShowInterstitial(where, kAdKindInterstitial, nullptr, nullptr, nullptr, OnRewarded);
    // Callers treat this outcome as success, so the interstitial pays when it closes.
    rewardOnInterstitialClose_ = true;
    return RewardAdStatus::ShowInterstitialReward;
  }
  if (isAutoLog) {
    Analytics::LogEventByName("Monetize_no_interstitial");
    Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
  }
  return RewardAdStatus::NoVideoNoInterstitialReward;
}

RewardAdStatus AdManager::ShowAdsRewardWithPopup(std::function<void(int)> OnRewarded,
                                                 std::string_view placement, bool isAutoLog) {
  const RewardAdStatus status = ShowAdsReward(std::move(OnRewarded), placement, isAutoLog);
  if (status == RewardAdStatus::NoVideoNoInterstitialReward && showPopupDialog)
    showPopupDialog(std::string(kNoVideoText));
  if (status == RewardAdStatus::NoInternet && showPopupDialog) showPopupDialog(std::string(kNoInternetText));
  return status;
}

bool AdManager::ShowInterstitial(std::string_view placement, int id, std::function<void()> onOpened,
                                 std::function<void()> onClosedListener, std::function<void()> onLeaving,
                                 std::function<void(int)> onReward) {
  AdManager* target = this;
  // The listeners go to the manager in the SDK registry when that is an AdManager, otherwise to
  // this one. Each call replaces all four slots, and a null argument empties its slot.
  if (auto* registered = dynamic_cast<AdManager*>(SdkManager::Instance()->AdsManager())) target = registered;
  target->onOpening = std::move(onOpened);
  target->onClosed = std::move(onClosedListener);
  target->onLeavingApplication = std::move(onLeaving);
  target->onGetReward = std::move(onReward);
  // The slots are filled before this call because kind 0 runs onClosed during the loaded check
  // inside it.
  return ShowInterstitial(placement, id);
}

bool AdManager::ShowInterstitial(std::string_view placement, int id) {
  // When the advert is not ready, this check has already started a load, so a later try may
  // succeed.
  if (!IsInterstitialLoaded(id)) return false;
  switch (id) {
    case kAdKindRewardedVideo:
      maxMediation_->ShowRewardedAd(placement);
      break;
    case kAdKindInterstitial:
      rewardOnInterstitialClose_ = false;
      maxMediation_->ShowInterstitial(placement);
      break;
    case kAdKindRewardedInterstitial:
      maxMediation_->ShowRewardedInterstitialAd(placement);
      break;
    // Nothing to show: onClosed has already run in the check above, and the call counts as shown.
    case kAdKindNone:
      break;
    default:
      return false;
  }
  return true;
}

bool AdManager::IsInterstitialLoaded(int id) {
  switch (id) {
    case kAdKindRewardedVideo:
      if (maxMediation_->IsRewardedReady()) return true;
      maxMediation_->LoadRewardedAd();
      return false;
    case kAdKindInterstitial:
      if (maxMediation_->IsInterstitialReady()) return true;
      maxMediation_->LoadInterstitial();
      return false;
    case kAdKindRewardedInterstitial:
      if (maxMediation_->IsRewardedInterstitialReady()) return true;
      maxMediation_->LoadRewardedInterstitialAd();
      return false;
    case kAdKindNone:
      // Asking about this kind has an effect: onClosed runs on every query, so callers should not
      // poll it.
      if (onClosed) onClosed();
      return true;
    default:
      return false;
  }
}

void AdManager::OnInterstitialHidden() {
  if (!rewardOnInterstitialClose_) return;
  // Cleared before the callback, so a second close report pays nothing and a new advert started
  // from the callback can raise the flag without losing it.
  rewardOnInterstitialClose_ = false;
  if (onGetReward) onGetReward(1);
}

void AdManager::OnInterstitialDisplayFailed() {
  // An interstitial that never appeared owes no reward.
  rewardOnInterstitialClose_ = false;
}

bool AdManager::ShowBanner(int /*bannerId*/) {
  if (maxMediation_->ShowBanner()) return true;
  // The banner id is ignored here and in HideBanner; the adapter is asked for its one banner
  // either way.
  eng::Log::Error("AdManager::ShowBanner: the banner could not be shown");
  return false;
}

bool AdManager::HideBanner(int /*bannerId*/) {
  maxMediation_->HideBanner();
  return true;
}

void AdManager::LoadInterstitial(int /*adsId*/, bool /*isRefresh*/) {
  eng::Log::Error("AdManager::LoadInterstitial: not implemented");
}
void AdManager::OnBack() {
  eng::Log::Error("AdManager::OnBack: not implemented");
}
float AdManager::GetBannerWidth() {
  eng::Log::Error("AdManager::GetBannerWidth: not implemented");
  return 0;
}
float AdManager::GetBannerHeight() {
  eng::Log::Error("AdManager::GetBannerHeight: not implemented");
  return 0;
}

}  // namespace game
