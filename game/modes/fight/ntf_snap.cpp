// NTFSnap: the press, the pause and the shots.
#include "modes/fight/ntf_snap.h"

#include <cmath>

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/routine/wait.h"
#include "eng/ui/button.h"
#include "eng/ui/ui_image.h"
#include "modes/fight/ntf_character.h"
#include "modes/fight/ntf_killer.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_player.h"
#include "services/ad_manager.h"

namespace game {

// Turns one press of the help button into a delayed volley: OnClick claims the single use, Snap
// runs at once or after a rewarded ad, and SnapRoutine plays the sound, waits, and passes the bots
// picked by Selection to the guards.
void NTFSnap::Awake() {
  if (!NTFManager::NeedToWatchAds() && GetTransform()->ChildCount() > 0)
    GetTransform()->GetChild(0)->GetObject()->SetActive(false);
  if (auto* button = GetObject()->GetComponent<eng::Button>()) {
    button->onClick.Add(this, [this] { OnClick(); });
  }
}

void NTFSnap::OnClick() {
  if (used_) return;
  // Set before the ad is requested, so a second press while it is showing does nothing.
  used_ = true;
  if (NTFManager::NeedToWatchAds()) {
    eng::Ref<NTFSnap> self(this);
    if (AdManager* ads = AdManager::Instance()) {
      ads->ShowAdsRewardWithPopup(
          [self](int reward) {
            if (self && reward == 1) self->Snap();
          },
          "video_reward_ntf_snap", true);
    }
  } else {
    Snap();
  }
  if (auto* image = GetObject()->GetComponent<eng::UIImage>()) image->SetRaycastTarget(false);
  if (auto* button = GetObject()->GetComponent<eng::Button>()) button->SetInteractable(false);
  if (GetTransform()->ChildCount() > 0) GetTransform()->GetChild(0)->GetObject()->SetActive(false);
}

void NTFSnap::Snap() {
  eng::StartRoutine(this, SnapRoutine());
}

std::vector<NTFCharacter*> NTFSnap::Selection(const std::vector<Character*>& characters,
                                              const Character* player) {
  // The count includes the player, and the cast to int comes before the subtraction so that an
  // empty list gives -1 instead of wrapping. With 10 characters, floor(9 * 0.5) is 4: of the 9
  // bots the first 4 are spared and 5 are shot.
  const int n =
      static_cast<int>(std::floor(static_cast<float>(static_cast<int>(characters.size()) - 1) * 0.5f));
  std::vector<NTFCharacter*> bots;
  for (Character* c : characters) {
    if (c == player) continue;
    if (auto* ntf = dynamic_cast<NTFCharacter*>(c)) bots.push_back(ntf);
  }
  // Must come before the shuffle, because it relies on list order to decide who is spared.
  if (n > 0) bots.erase(bots.begin(), bots.begin() + std::min<size_t>(static_cast<size_t>(n), bots.size()));
  eng::Random::Global().Shuffle(bots);
  return bots;
}

eng::Routine NTFSnap::SnapRoutine() {
  if (auto* source = GetObject()->GetComponent<eng::AudioSource>()) source->Play();
  co_await eng::WaitSeconds(kSnapDelay);
  // Level, guards and character list are read after the pause, so the choice reflects the list at
  // the moment of the shots.
  NTFManager* level = NTFManager::Instance();
  NTFKiller* killer = level ? level->Killer() : nullptr;
  if (!killer) co_return;
  killer->Kill(Selection(level->Characters(), level->Player()));
}

}  // namespace game
