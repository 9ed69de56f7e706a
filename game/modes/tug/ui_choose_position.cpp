// UiChoosePosition: the two buttons, the paid or free move to the back, and closing.
#include "modes/tug/ui_choose_position.h"

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/tween/tween.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "flow/sound_manager.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "services/ad_manager.h"

namespace game {

// Runs the offer to move to the back of the rope. Start wires the two buttons and sets the accept
// button's look from NeedToWatchAds. Accepting either asks AdManager for a video, whose reward
// arrives in OnReward, or goes straight to TakePosition; declining only closes. Both ways end in
// Close, which tells the level that choosing is over, and isShow and taking_ together keep a press
// from acting twice.
bool UiChoosePosition::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::Tug);
}

void UiChoosePosition::Start() {
  if (eng::Button* accept = btnAccept.Get()) {
    accept->onClick.Add(this, [this] { OnClickBtnAccept(); });
    eng::Transform* t = accept->GetTransform();
    // When the move is free the badge is hidden and the label centred in its place. The count
    // check guarantees that children 0 and 1 both exist before they are read.
    if (!NeedToWatchAds() && t->ChildCount() > 1) {
      t->GetChild(1)->GetObject()->SetActive(false);
      if (auto* label = t->GetChild(0)->GetObject()->GetComponent<eng::RectTransform>()) {
        label->SetAnchorMin({0.5f, 0.5f});
        label->SetAnchorMax({0.5f, 0.5f});
        label->SetAnchoredPosition({0.0f, 0.0f});
      }
    }
  }
  if (eng::Button* no = btnNoThanks.Get()) {
    no->onClick.Add(this, [this] { OnClickBtnNoThanks(); });
  }
}

void UiChoosePosition::OnDestroy() {
  eng::KillTweensOf(this);
}

void UiChoosePosition::OnClickBtnAccept() {
  if (!isShow || taking_) return;
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::GameSound::RewardClick);
  if (NeedToWatchAds()) {
    // The video can end after this screen is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    eng::Ref<UiChoosePosition> self(this);
    if (AdManager* ads = AdManager::Instance()) {
      ads->ShowAdsRewardWithPopup(
          [self](int x) {
            if (self) self->OnReward(x);
          },
          "video_reward_choose_pos_game_tug", true);
    }
    return;
  }
  TakePosition();
}

void UiChoosePosition::OnReward(int x) {
  if (x > 0 || isShow) TakePosition();
}

void UiChoosePosition::TakePosition() {
  // The accept press and the reward callback both lead here; the flag lets just the first of them
  // schedule the move.
  if (taking_) return;
  taking_ = true;
  eng::Ref<UiChoosePosition> self(this);
  eng::DelayedCall(kTakeDelay, [self] {
    if (!self) return;
    // Close comes first, so the level gets OnPositionChosen before SetupPlayer(true). The call is
    // tagged with this screen so that KillTweensOf in OnDestroy can cancel it during the delay.
    self->Close();
    if (LevelModeTugManager* level = self->lvlManager.Get()) level->SetupPlayer(true);
  }).SetTarget(this);
}

void UiChoosePosition::OnClickBtnNoThanks() {
  if (!isShow || taking_) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  Close();
}

void UiChoosePosition::Close() {
  OnBackPressed();
  if (LevelModeTugManager* level = lvlManager.Get()) level->OnPositionChosen();
}

}  // namespace game
