// The lucky wheel: clocks, spins and prizes.
#include "ui/lucky_wheel.h"

#include <algorithm>
#include <cmath>

#include "data/data_lucky_wheel.h"
#include "data/date_time.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "services/ad_placement.h"
#include "services/helper.h"
#include "services/notification_manager.h"
#include "ui/game_flow_hooks.h"
#include "ui/item_free_reward.h"
#include "ui/reward_lucky_wheel.h"
#include "ui/reward_video_request.h"
#include "ui/ui_bind.h"
#include "ui/ui_controller.h"
#include "ui/waiting_canvas.h"

namespace game {
namespace {

// Runs a prize wheel from opening to payout. Show calls Init when the screen goes from hidden to
// shown, and Init refreshes the views from the catalogue and the player data store. A free spin
// starts straight from its button, a video spin from OnRewardVideo once the video routine reports
// back; both meet in StartRotateWheel, which draws the slot first and then turns the wheel.
// OnCompleteRotate pays that slot and calls Init again. While spinning_ is set, new spins and
// closing by back are refused and the refresh methods leave the spin buttons locked.
constexpr float kVideoWaitTimeout = 15.0f;
constexpr float kDegreesPerSlot = 45.0f;

}  // namespace

const DataLuckyWheel& LuckyWheel::Data() const {
  if (dataLuckyWheel) return *dataLuckyWheel;
  return GameFlowHooks::Current().LuckyWheelCatalogue();
}

UiController* LuckyWheel::Controller() const {
  return uiController ? uiController.Get() : UiController::Instance();
}

void LuckyWheel::Awake() {
  BindClick(btnFreeSpin, this, &LuckyWheel::OnClickBtnFreeSpin);
  BindClick(btnVideoSpin, this, &LuckyWheel::OnClickBtnVideoSpin);
  BindClick(btnClose, this, &LuckyWheel::OnBackPressed);
}

void LuckyWheel::Show(bool isShown, bool isHideMain) {
  // The earlier state is kept so that showing an already open wheel again does not repeat Init.
  const bool was = isShow;
  UICanvas::Show(isShown, isHideMain);
  if (isShow && !was) Init();
}

void LuckyWheel::Init() {
  // Cleared first because SetupTimeWaitFreeSpin only ever sets it to true; its early returns would
  // otherwise leave an old countdown running.
  isCoutdown = false;
  const DataLuckyWheel& data = Data();
  for (size_t i = 0; i < data.ListDataRewrds.size() && i < listItemRewards.size(); ++i) {
    if (listItemRewards[i]) listItemRewards[i]->Init(data.ListDataRewrds[i]);
  }
  PlayerDataManager* store = GameFlowHooks::Current().PlayerData();
  // The stored flag gives the first answer; SetupTimeWaitFreeSpin below may still enable the
  // button when the wait has run out. During a spin the button is left as it is, so a refresh
  // cannot unlock it.
  if (!spinning_) SetButtonInteractable(btnFreeSpin, store && store->GetFreeSpin());
  SetupFreeRewards();
  SetupTimeWaitFreeSpin();
  // The refill has to come before SetLayoutBtnVideoSpin, which reads the allowance. Stamping the
  // time with it keeps later Init calls, such as the one after each spin, from refilling again on
  // the same day.
  if (store && Helper::CheckNewDay(store->GetTimeLoginSpinVideo())) {
    store->SetNumberWatchDailyVideo(data.NumberSpinDaily);
    store->SetTimeLoginSpinVideo(NowText());
  }
  SetLayoutBtnVideoSpin();
}

void LuckyWheel::SetupFreeRewards() {
  const PlayerDataManager* store = GameFlowHooks::Current().PlayerData();
  const int count = store ? store->GetNumberWatchVideoSpin() : 0;
  const DataLuckyWheel& data = Data();
  for (size_t i = 0; i < data.ListDataReceiveFrees.size() && i < listItemFreeSpin.size(); ++i) {
    if (ItemFreeReward* item = listItemFreeSpin[i].Get()) {
      item->WidthBar = WidthBar;
      item->Init(data.ListDataReceiveFrees[i], count);
    }
  }
  if (txtNumberWatchVideo) txtNumberWatchVideo->SetText(std::to_string(count));
  // Ten spins fill the bar: a count of 4 gives 0.4, which puts the pointer at 302 on a bar 755
  // wide, and a count of 13 is held at 1. The label above still shows the real count.
  const float x = std::min(static_cast<float>(count) / 10.0f, 1.0f);
  if (rectPointNumberWatchVideoSpin)
    rectPointNumberWatchVideoSpin->SetAnchoredPosition({x * WidthBar, 55.0f});
  if (imgBarProcessWatchVideo) imgBarProcessWatchVideo->SetFillAmount(x);
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
  const PlayerDataManager* store = GameFlowHooks::Current().PlayerData();
  if (!store || store->GetFreeSpin()) {
    if (objClockFreeSpin) objClockFreeSpin->SetActive(false);
    return;
  }
  // An unreadable time counts as long ago: the spin is due.
  const double elapsed = SecondsSince(store->GetTimeLoginSpinFreeWheel()).value_or(kFreeSpinIntervalSeconds);
  // A spin taken 600 s ago leaves 1800 - 600 = 1200 s, shown as 20 minutes. At zero or below the
  // button is enabled here without touching the stored flag, so the flag alone does not tell
  // whether a spin is due.
  const double remaining = kFreeSpinIntervalSeconds - elapsed;
  if (remaining <= 0) {
    totalTimeReset = 0;
    if (objClockFreeSpin) objClockFreeSpin->SetActive(false);
    if (!spinning_) SetButtonInteractable(btnFreeSpin, true);
    return;
  }
  totalTimeReset = static_cast<float>(remaining);
  isCoutdown = true;
  if (objClockFreeSpin) objClockFreeSpin->SetActive(true);
  WriteClock();
}

void LuckyWheel::WriteClock() {
  // Rounded up so that a started second still shows: 754.3 s becomes 755, written as 12 minutes
  // and 35 seconds. Negative values are shown as zero.
  const int total = static_cast<int>(std::ceil(std::max(0.0f, totalTimeReset)));
  if (txtClockFreeSpin) txtClockFreeSpin->SetText(Helper::FormatTime(total / 60, total % 60, true));
}

void LuckyWheel::Update() {
  if (!isCoutdown) return;
  // Unscaled time keeps the clock going while the game's time scale is 0. The remaining time drops
  // in steps of one second, so the text changes once a second although it is written each frame.
  _time += eng::Time::UnscaledDeltaTime();
  if (_time >= 1.0f) {
    _time = 0.0f;
    totalTimeReset -= 1.0f;
    if (totalTimeReset <= 0.0f) {
      totalTimeReset = 0.0f;
      isCoutdown = false;
      if (!spinning_) SetButtonInteractable(btnFreeSpin, true);
      if (objClockFreeSpin) objClockFreeSpin->SetActive(false);
    }
  }
  WriteClock();
}

void LuckyWheel::SetLayoutBtnVideoSpin() {
  const PlayerDataManager* store = GameFlowHooks::Current().PlayerData();
  const int left = store ? store->GetNumberWatchDailyVideo() : 0;
  if (txtNumberDaily) txtNumberDaily->SetText(std::to_string(left));
  // A refresh in the middle of a spin updates the number but leaves the button locked.
  if (!spinning_) SetButtonInteractable(btnVideoSpin, left > 0);
}

eng::Vec3 LuckyWheel::CalculateAngle(int index) const {
  return {0.0f, 0.0f, -kDegreesPerSlot * static_cast<float>(index) - 1800.0f};
}

void LuckyWheel::StartRotateWheel(bool isFree) {
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.PlaySoundSpin();
  SetButtonInteractable(btnFreeSpin, false);
  SetButtonInteractable(btnVideoSpin, false);
  SetButtonInteractable(btnClose, false);
  spinning_ = true;
  // The prize is settled here, before anything moves; the turn only shows the result, and
  // OnCompleteRotate reads the same slotWheel.
  slotWheel = Data().GetIdLuckyWheel(eng::Random::Global());
  // Whole turns are subtracted so that the wheel runs backwards for a while and still stops on the
  // slot: slot 3 gives 135 - 360 x 6 = -2025 degrees, which is the same position as 135.
  angleTarget = {0.0f, 0.0f,
                 kDegreesPerSlot * static_cast<float>(slotWheel) - 360.0f * (NUMBER_ROTATE_AROUND + 1)};
  if (eng::Transform* t = wheel.Get()) {
    // A tween still running on the wheel would fight the new one over the rotation.
    eng::KillTweensOf(t);
    // Start from the wheel's angle in [0, 360) so that every spin turns the same number of times.
    const float z = std::fmod(std::fmod(t->LocalEulerAngles().z, 360.0f) + 360.0f, 360.0f);
    t->SetLocalEulerAngles({0.0f, 0.0f, z});
    // The callback holds a handle and tests it, because the screen may be gone by the time the
    // turn ends.
    eng::Ref<LuckyWheel> self(this);
    eng::TweenLocalRotate(t, angleTarget, TIME_ROTATE, eng::RotateMode::Euler)
        .SetEase(eng::Ease::InOutCubic)
        .OnComplete([self] {
          if (self) self->OnCompleteRotate();
        });
  } else {
    OnCompleteRotate();
  }
  PlayerDataManager* store = hooks.PlayerData();
  if (!store) return;
  // The allowance stops at 0 and free spins leave it alone.
  if (!isFree) store->SetNumberWatchDailyVideo(std::max(0, store->GetNumberWatchDailyVideo() - 1));
  store->SetNumberWatchVideoSpin(store->GetNumberWatchVideoSpin() + 1);
}

void LuckyWheel::OnCompleteRotate() {
  // Must be cleared before the Init at the end, which skips the spin buttons while it is set.
  spinning_ = false;
  SetButtonInteractable(btnClose, true);
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  const DataLuckyWheel& data = Data();
  if (slotWheel >= 0 && slotWheel < static_cast<int>(data.ListDataRewrds.size())) {
    const DataRewardLuckyWheel& slot = data.ListDataRewrds[static_cast<size_t>(slotWheel)];
    PlayerDataManager* store = hooks.PlayerData();
    TypeEquipment kind{};
    if (slot.Type == TypeGift::GOLD) {
      hooks.AddGold(slot.Amount, "lucky_wheel");
      hooks.PlaySoundReward();
    } else if (GiftEquipment(slot.Type, kind)) {
      // An item the player already has is turned into the slot's replacement coins. A new one
      // opens the reward popup, and the unlock is written whether or not there is a controller to
      // show it.
      if (store && store->GetUnlockSkin(kind, slot.IdType)) {
        hooks.AddGold(slot.NumberCoinReplace, "lucky_wheel");
        hooks.PlaySoundReward();
      } else {
        if (UiController* ui = Controller())
          ui->OpenPopupReward({kind, slot.IdType, 1, slot.NumberCoinReplace}, TypeDialogReward::LUCKY_WHEEL);
        if (store) store->SetUnlockSkin(kind, slot.IdType);
      }
    }
  }
  Init();
}

void LuckyWheel::OnClickBtnFreeSpin() {
  GameFlowHooks::Current().PlaySoundButton();
  if (spinning_) return;
  if (PlayerDataManager* store = GameFlowHooks::Current().PlayerData()) {
    // The flag and the start time are written before the wheel turns, so the wait already counts
    // if the player leaves during the spin.
    store->SetFreeSpin(false);
    store->SetTimeLoginSpinFreeWheel(NowText());
  }
  StartRotateWheel(true);
  // The full 1800 s starts now instead of at the end of the turn; the Init after the turn works
  // the rest out again from the stored time.
  totalTimeReset = static_cast<float>(kFreeSpinIntervalSeconds);
  isCoutdown = true;
  _time = 0.0f;
  if (objClockFreeSpin) objClockFreeSpin->SetActive(true);
  WriteClock();
  if (NotificationManager* notifications = NotificationManager::Instance())
    notifications->SendNotiSpin(kFreeSpinIntervalSeconds);
}

void LuckyWheel::OnClickBtnVideoSpin() {
  GameFlowHooks::Current().PlaySoundButton();
  if (spinning_) return;
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, kVideoWaitTimeout);
  eng::StartRoutine(this, ActionWatchVideo());
}

eng::Routine LuckyWheel::ActionWatchVideo() {
  eng::Ref<LuckyWheel> self(this);
  return WatchRewardVideo(std::string(ad_placement::kVideoRewardLuckyWheel), [self](int x) {
    if (self) self->OnRewardVideo(x);
  });
}

void LuckyWheel::OnRewardVideo(int x) {
  // Only a completed video pays; a completed one pays even if the wheel was closed meanwhile.
  if (x <= 0 || spinning_) return;
  // Opening the wheel runs Init first, so the views are fresh before the spin locks the buttons.
  if (!isShow) Show(true, true);
  StartRotateWheel(false);
}

void LuckyWheel::OnBackPressed() {
  // The close button is disabled during a spin, but this method can also be called directly, so it
  // needs its own check.
  if (spinning_) return;
  UICanvas::OnBackPressed();
  GameFlowHooks::Current().PlaySoundButton();
}

}  // namespace game
