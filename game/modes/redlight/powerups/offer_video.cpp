// GrantOrWatchVideo: free or paid by a rewarded video.
#include "modes/redlight/powerups/offer_video.h"

#include "eng/core/log.h"
#include "services/ad_manager.h"

namespace game {

// The grant is either run on the spot or handed to the advert service as its reward callback.
void GrantOrWatchVideo(bool free, std::string_view caller, std::string_view placement,
                       std::function<void()> grant) {
  if (free) {
    if (grant) grant();
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    eng::Log::Error("{}: no advert service for {}", caller, placement);
    return;
  }
  // The callback owns the grant by move, so it outlives this call; its int argument is unused.
  ads->ShowAdsRewardWithPopup(
      [grant = std::move(grant)](int) {
        if (grant) grant();
      },
      placement, true);
}

}  // namespace game
