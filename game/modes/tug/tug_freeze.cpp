// TugFreeze: paying for the freeze and applying it.
#include "modes/tug/tug_freeze.h"

#include "data/player_data_manager.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "flow/sound_manager.h"
#include "modes/object_switches.h"
#include "modes/tug/character_tug.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "modes/tug/ui_force_bar.h"
#include "services/rewarded_offer.h"
#include "ui/offer_slot.h"

namespace game {

eng::Button* TugFreeze::Button() const {
  return GetObject()->GetComponent<eng::Button>();
}

bool TugFreeze::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::Tug);
}

void TugFreeze::ShowAttention(bool shown) {
  if (eng::Object* o = attention.Get()) o->SetActive(shown);
}

void TugFreeze::Awake() {
  if (!NeedToWatchAds()) SetChildActive(this, 0, false);
  if (eng::Button* b = Button()) {
    b->onClick.Add(this, [this] { OnClick(); });
  }
}

void TugFreeze::OnClick() {
  if (used_) return;
  // Marked before paying, so a second press while an advert is still running cannot ask for
  // another one.
  used_ = true;
  eng::Ref<TugFreeze> self(this);
  // The freeze itself happens in the callback, which may run after this object is gone; the
  // returned status only decides whether the button sound is played.
  const RewardAdStatus status = PayForOffer(NeedToWatchAds(), "video_reward_tug_freeze", [self] {
    if (self) self->Freeze(1);
  });
  // No advert to show at all: the button still answers the press.
  if (status == RewardAdStatus::NoInternet || status == RewardAdStatus::NoVideoNoInterstitialReward) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  }
  // Spent: the button slides away like the other games' used offers.
  RetireOffer(Button());
  SetChildActive(this, 0, false);
  ShowAttention(false);
}

void TugFreeze::Freeze(int /*reward*/) {
  LevelModeTugManager* manager = LevelModeTugManager::Instance();
  // The reward can come late, so it is dropped if the level is gone, already frozen or already
  // decided.
  if (!manager || manager->IsFrozen || manager->Result() != LevelResult::NotDecided) return;
  if (auto* source = GetObject()->GetComponent<eng::AudioSource>()) source->Play();
  FreezeForceBar(*manager);
  FreezeCompetitors(*manager);
  // From here CheckRealtimeResult skips the opponents' step, so the rope stands still when the
  // marker is outside the zone and still moves towards the player when it is inside.
  manager->IsFrozen = true;
}

void TugFreeze::FreezeForceBar(LevelModeTugManager& manager) {
  UiForceBar* bar = manager.uiforceBar.Get();
  if (!bar) return;
  if (eng::RectTransform* zone = bar->RectObjTarget()) SetChildActive(zone, 0, true);
  bar->StopMoving();
}

void TugFreeze::FreezeCompetitors(LevelModeTugManager& manager) {
  // Only opponents still standing are in this list. Freeze also stops their animators, and Fall
  // switches an animator back on if a frozen one goes over the edge.
  for (CharacterTug* c : manager.Competitors()) c->Freeze();
}

}  // namespace game
