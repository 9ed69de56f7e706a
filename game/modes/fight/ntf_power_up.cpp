// NTFPowerUp: the choice and its effect.
#include "modes/fight/ntf_power_up.h"

#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "flow/sound_manager.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_player.h"
#include "services/ad_manager.h"

namespace game {

// Wires one offer button to its effect: a press reaches WatchVideo, which either goes straight to
// Upgrade or waits for a rewarded ad to report success. Upgrade then finds the player through the
// level, applies the chosen effect, closes the shared panel and brings in the helps.
void NTFPowerUp::Awake() {
  eng::Transform* t = GetTransform();
  if (!btnSelect && t->ChildCount() > 0) btnSelect = t->GetChild(0)->GetObject()->GetComponent<eng::Button>();
  // The video badge: the first child of the button's face.
  if (!NTFManager::NeedToWatchAds() && btnSelect && btnSelect->GetTransform()->ChildCount() > 0) {
    // Without ads to watch the badge has no purpose, so it is hidden; each child count is checked
    // before indexing.
    eng::Transform* face = btnSelect->GetTransform()->GetChild(0);
    if (face->ChildCount() > 0) face->GetChild(0)->GetObject()->SetActive(false);
  }
  if (eng::Button* b = btnSelect.Get()) {
    b->onClick.Add(this, [this] { WatchVideo(); });
  }
}

void NTFPowerUp::WatchVideo() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::GameSound::RewardClick);
  if (!NTFManager::NeedToWatchAds()) {
    Upgrade();
    return;
  }
  // The ad answers later, when this object may be gone, so the callback tests a handle instead of
  // using a raw pointer.
  eng::Ref<NTFPowerUp> self(this);
  if (AdManager* ads = AdManager::Instance()) {
    ads->ShowAdsRewardWithPopup(
        [self](int reward) {
          if (self && reward == 1) self->Upgrade();
        },
        "video_reward_power_up", true);
  }
}

void NTFPowerUp::Upgrade() {
  NTFManager* level = NTFManager::Instance();
  NTFPlayer* player = level ? level->Player() : nullptr;
  if (player) {
    switch (powerUpType) {
      case PowerUpType::Shield:
        player->ActivateShield(true);
        break;
      case PowerUpType::Weapon:
        player->TakeSword();
        break;
      case PowerUpType::Speed:
        // Multiplies the current speed, stat bonus included: 4 becomes 6.
        player->SetSpeed(player->Speed() * kSpeedFactor);
        break;
    }
  }
  // Runs even when no player was found, so the offer still closes.
  if (eng::Object* panel = level ? level->powerUpPanel.Get() : nullptr) panel->SetActive(false);
  if (level) level->ShowHelps();
}

}  // namespace game
