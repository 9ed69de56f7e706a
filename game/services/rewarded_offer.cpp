// PayForOffer: a video or nothing.
#include "services/rewarded_offer.h"

#include <utility>

#include "services/ad_manager.h"

namespace game {

// Runs the grant at once when no video is needed; otherwise moves it into the reward callback and
// returns the ad manager's status. An empty grant is tolerated on both paths.
RewardAdStatus PayForOffer(bool needVideo, std::string_view placement, std::function<void()> grant) {
  if (!needVideo) {
    if (grant) grant();
    return RewardAdStatus::ShowVideoReward;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads) return RewardAdStatus::NoInternet;
  return ads->ShowAdsRewardWithPopup(
      [grant = std::move(grant)](int) {
        if (grant) grant();
      },
      placement, true);
}

}  // namespace game
