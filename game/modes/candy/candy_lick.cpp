// CandyLick: the offer and the lick routine.
#include "modes/candy/candy_lick.h"

#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/routine/wait.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "flow/sound_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_level_manager.h"
#include "services/ad_manager.h"
#include "ui/offer_slot.h"

namespace game {

// Handles one press of the lick offer: OnClick either starts the lick at once or waits for a
// rewarded video, and both ways lead through Lick to the Licking routine. That routine shows the
// tongue on the picked candy for lickTime seconds, then hides it and has the candy break pieces.
bool CandyLick::NeedToWatchAds() {
  return PlayerDataManager::GetLevelAds(LevelType::Candy);
}

void CandyLick::Awake() {
  if (!NeedToWatchAds() && GetTransform()->ChildCount() > 0)
    GetTransform()->GetChild(0)->GetObject()->SetActive(false);
  if (auto* button = GetObject()->GetComponent<eng::Button>()) {
    button->onClick.Add(this, [this] { OnClick(); });
  }
}

void CandyLick::OnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  if (NeedToWatchAds()) {
    // The button may be destroyed while the video plays, so the callback checks a handle first.
    eng::Ref<CandyLick> self(this);
    if (AdManager* ads = AdManager::Instance()) {
      ads->ShowAdsRewardWithPopup(
          [self](int reward) {
            if (self) self->Lick(reward);
          },
          kPlacement, true);
    }
  } else {
    Lick(1);
  }
  if (auto* rect = GetObject()->GetComponent<eng::RectTransform>())
    rect->SetAnchoredPositionX(hud::kOfferOffScreenX);
  // This also keeps the in-game action from sliding the button back in, as it skips buttons that
  // are not interactable.
  if (auto* button = GetObject()->GetComponent<eng::Button>()) button->SetInteractable(false);
}

void CandyLick::Lick(int) {
  // A second reward during a lick is dropped, so the tongue is not restarted.
  if (licking_.IsRunning()) return;
  licking_ = eng::StartRoutine(this, Licking());
}

eng::Routine CandyLick::Licking() {
  CandyLevelManager* level = CandyLevelManager::Instance();
  eng::Ref<Candy> candy(level ? level->PickedCandy() : nullptr);
  if (!candy) co_return;
  if (eng::Object* t = tongue.Get()) {
    t->GetTransform()->SetParent(candy->GetTransform(), false);
    t->GetTransform()->SetLocalPosition(eng::Vec3(0.0f));
    t->GetTransform()->SetLocalRotation(eng::Quat(1, 0, 0, 0));
    t->GetTransform()->SetLocalScale(eng::Vec3(kTongueScale));
    t->SetActive(true);
  }
  co_await eng::WaitSeconds(lickTime);
  if (eng::Object* t = tongue.Get()) t->SetActive(false);
  // Hidden first: the batch of cracks belongs to the candy, not to this button's routine.
  GetObject()->SetActive(false);
  // The candy is checked again because it may have gone during the wait.
  if (Candy* c = candy.Get()) c->BreakRandom();
}

}  // namespace game
