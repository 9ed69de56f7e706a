// The rewarded-video request routine of the free gift and the lucky wheel.
#include "ui/reward_video_request.h"

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/routine/wait.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/waiting_canvas.h"

namespace game {
namespace {

// Keeps asking for a rewarded video until the answer is something other than "none available" or
// the time window has passed. Request reports a missing advert facade with that same answer, so
// the loop simply treats it as another failed try. The coroutine advances once per frame and hides
// the waiting overlay on both of its exits.
RewardAdStatus Request(const std::string& placement, const std::function<void(int)>& onReward) {
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    eng::Log::Warning("WatchRewardVideo: no advert facade ({})", placement);
    return RewardAdStatus::NoVideoNoInterstitialReward;
  }
  return ads->ShowAdsReward(onReward, placement, false);
}

}  // namespace

eng::Routine WatchRewardVideo(std::string placement, std::function<void(int)> onReward) {
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  float total = 0.0f;
  float retry = 1.0f;  // past the interval, so the first request goes out at once
  for (;;) {
    const float dt = eng::Time::DeltaTime();
    total += dt;
    retry += dt;
    // The comparison is strict: at 0.25 s per frame the counter reads 0.25, 0.5 and 0.75, so the
    // next request goes out on the third frame.
    if (retry > kRewardVideoRetryInterval) {
      retry = 0.0f;
      status = Request(placement, onReward);
    }
    if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
      WaitingCanvas::HideInstance();
      if (status == RewardAdStatus::NoInternet) {
        PopupDialogCanvas::ShowMessage(std::string(AdManager::kNoInternetText));
        Analytics::LogEventByName("Monetize_reward_no_internet");
        Analytics::LogEventByName("Monetize_interstitial_no_internet");
      }
      co_return;
    }
    co_await eng::NextFrame();
    // Tested after the wait, so a request sent in the frame that reaches 2 s still has its answer
    // handled above.
    if (total >= kRewardVideoRequestWindow) {
      WaitingCanvas::HideInstance();
      PopupDialogCanvas::ShowMessage(std::string(AdManager::kNoVideoText));
      Analytics::LogEventByName("Monetize_no_reward");
      Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
      co_return;
    }
  }
}

}  // namespace game
