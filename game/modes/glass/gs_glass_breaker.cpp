// GSGlassBreaker: the press and the break.
#include "modes/glass/gs_glass_breaker.h"

#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/ui/button.h"
#include "flow/sound_manager.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/gs_player.h"
#include "services/ad_manager.h"

namespace game {

// Hides the help's video badge when no ad is due and turns a press into broken panels. OnClick
// reaches BreakGlass directly, or through the reward callback when a video must be watched first.
// The bridge does the shattering, starting from the row the player would jump to next.
void GSGlassBreaker::Awake() {
  if (!GlassSteppingManager::NeedToWatchAds() && GetTransform()->ChildCount() > 0)
    GetTransform()->GetChild(0)->GetObject()->SetActive(false);
  if (auto* button = GetObject()->GetComponent<eng::Button>()) {
    button->onClick.Add(this, [this] { OnClick(); });
  }
}

void GSGlassBreaker::OnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  if (GlassSteppingManager::NeedToWatchAds()) {
    if (AdManager* ads = AdManager::Instance()) {
      // The video can outlast this component, so the callback holds a Ref and tests it before use.
      eng::Ref<GSGlassBreaker> self(this);
      ads->ShowAdsRewardWithPopup(
          [self](int reward) {
            if (self && reward == 1) self->BreakGlass();
          },
          "video_reward_ntf_snap", true);
    }
  } else {
    BreakGlass();
  }
  // Runs right after the popup request, without waiting for the reward, so a second press cannot
  // start another break.
  GetObject()->SetActive(false);
}

int GSGlassBreaker::BreakGlass() {
  GlassSteppingManager* level = GlassSteppingManager::Instance();
  GlassBridge* bridge = level ? level->GetGlassBridge() : nullptr;
  if (!bridge) return 0;
  GSPlayer* player = level->GSPlayerRef();
  // With no player the count starts at row 0.
  return bridge->BlowUpRandomWeakenedGlassFromIndex(player ? player->NextGlassIndex() : 0);
}

}  // namespace game
