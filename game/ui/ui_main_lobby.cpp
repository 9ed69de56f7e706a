// The lobby screen and its free gift.
#include "ui/ui_main_lobby.h"

#include <fmt/format.h>

#include "data/date_time.h"
#include "data/player_data_manager.h"
#include "data/reward_end_game.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "services/ad_placement.h"
#include "ui/game_flow_hooks.h"
#include "ui/key_slots.h"
#include "ui/reward_video_request.h"
#include "ui/ui_bind.h"
#include "ui/ui_controller.h"
#include "ui/waiting_canvas.h"

namespace game {
namespace {

// Runs the lobby screen: showing it refreshes the day label, key slots and buttons, and slides the
// two side columns in from their edges. The gift starts in Show, where IsShowGift compares the
// stored time with the interval; a click then raises the waiting overlay and starts the video
// request, whose callback enters OnRewardGift. That method restarts the clock and pays either an
// unowned item or gold. isFistOpen carries the first-gift decision from IsShowGift to
// OnRewardGift.
constexpr float kGiftWaitTimeout = 15.0f;
constexpr float kColumnSlide = 0.35f;
constexpr float kColumnOffset = 320.0f;

// Filters the shop's offers of one type down to the ids that may be given away, then draws one of
// them. Without a player data store ownership cannot be checked, so owned ids stay in the draw.
int PickUnowned(TypeEquipment type) {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  std::vector<int> ids;
  for (const ShopOfferView& offer : GameFlowHooks::Current().ShopOffers(type)) {
    // typeUnlock is tested as a bit mask, so an offer that carries the spin bit together with
    // other bits is skipped too.
    if ((offer.typeUnlock & kTypeUnlockSpin) != 0) continue;
    if (data && data->GetUnlockSkin(type, offer.idSkin)) continue;
    ids.push_back(offer.idSkin);
  }
  if (ids.empty()) return -1;
  // The upper bound has to be exclusive: with 3 ids the call is Range(0, 3) and the index must
  // stay within 0..2. The empty list has already returned -1 above.
  return ids[static_cast<size_t>(eng::Random::Global().Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

eng::Button* UiMainLobby::BtnPlay() const {
  return btnHide.Get();
}

// The result can be null when neither source has a controller, so callers test it before use.
UiController* UiMainLobby::Controller() const {
  return uiController ? uiController.Get() : UiController::Instance();
}

void UiMainLobby::Awake() {
  BindClick(btnHide, this, &UiMainLobby::OnClickBtnPlay);
  BindClick(btnLuckySpin, this, &UiMainLobby::OnClickBtnSpin);
  BindClick(btnSkin, this, &UiMainLobby::OnClickShopSkin);
  BindClick(btnGift, this, &UiMainLobby::OnClickBtnGift);
  BindClick(btnUpgrade, this, &UiMainLobby::OnClickBtnUpgrade);
  BindClick(btnMoreGames, this, &UiMainLobby::OnClickBtnMoreGames);
  for (int side = 0; side < 2; ++side) {
    // The resting x is read here, before PlayColumnsIn shifts a column; read at show time it could
    // catch a column in mid-slide and make that its home. A missing column keeps 0.
    if (eng::RectTransform* rect = ColumnRect(side)) columnHome_[side] = rect->AnchoredPosition().x;
  }
}

void UiMainLobby::Show(bool isShown, bool isHideMain) {
  // Taken before the base call, which can change isShow, so that showing a lobby that is already
  // up refreshes it without replaying the slide.
  const bool wasShown = isShow;
  UICanvas::Show(isShown, isHideMain);
  if (!isShow) {
    SetButtonActive(btnHide, false);
    return;
  }
  Init();
  SetButtonActive(btnGift, IsShowGift());
  const UiController* controller = Controller();
  SetButtonActive(btnLuckySpin, controller && controller->luckeyWheel);
  SetButtonActive(btnSkin, controller && controller->shopCharater);
  if (!wasShown) PlayColumnsIn();
}

eng::RectTransform* UiMainLobby::ColumnRect(int side) const {
  const eng::Ref<eng::Object>& column = side == 0 ? AnimationLeft : AnimationRight;
  return column ? column->GetComponent<eng::RectTransform>() : nullptr;
}

void UiMainLobby::PlayColumnsIn() {
  for (int side = 0; side < 2; ++side) {
    eng::RectTransform* rect = ColumnRect(side);
    if (!rect) continue;
    // A slide still running from an earlier show would go on writing the same x, so it is ended
    // before the column is moved to its start.
    eng::KillTweensOf(rect);
    // With a home of 100 the left column starts at -220 and the right one at 420, and both travel
    // back to 100.
    rect->SetAnchoredPositionX(columnHome_[side] + (side == 0 ? -kColumnOffset : kColumnOffset));
    eng::TweenAnchorPosX(rect, columnHome_[side], kColumnSlide).SetEase(eng::Ease::OutBack);
  }
}

void UiMainLobby::Init() {
  SetLayoutKey();
  if (txtCurentLevel) txtCurentLevel->SetText(fmt::format("DAY {}", GameFlowHooks::Current().DisplayLevel()));
  SetButtonActive(btnHide, true);
}

void UiMainLobby::SetLayoutKey() {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  LayoutKeySlots(listImgKeys, data ? data->GetKey() : 0, dataTexture);
}

bool UiMainLobby::IsShowGift() {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) {
    eng::Log::Warning("UiMainLobby::IsShowGift: no player data store");
    return false;
  }
  const std::string stored = data->GetTimeLoginOpenGift();
  if (stored.empty()) {
    // The stored time stays empty here, so the first gift remains on offer at each show until
    // OnRewardGift writes a time.
    isFistOpen = true;
    return true;
  }
  const std::optional<double> elapsed = SecondsSince(stored);
  // After 590 s there are 10 left and the gift stays off; at exactly 600 the difference is 0 and
  // it is due.
  if (elapsed && kGiftIntervalSeconds - *elapsed > 0) return false;
  data->SetTimeLoginOpenGift(NowText());
  return true;
}

void UiMainLobby::OnRewardGift(int /*x*/) {
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  PlayerDataManager* data = hooks.PlayerData();
  if (data) data->SetTimeLoginOpenGift(NowText());
  SetButtonActive(btnGift, false);

  bool tryItem = false;
  // The first-gift flag is used up here, so from the next gift on the draw decides.
  if (isFistOpen) {
    isFistOpen = false;
    tryItem = true;
  } else {
    tryItem = eng::Random::Global().Range(0, 100) > 79;
  }
  if (tryItem) {
    const int idSkin = GetIdSkin();
    const int idHat = GetIdHat();
    std::optional<RewardEndGame> reward;
    // Skins go first and a hat is given only when no skin is left. With both ids at -1 the reward
    // stays empty and control falls through to the gold, even for a first gift.
    if (idSkin >= 0) {
      reward = RewardEndGame{TypeEquipment::Skin, idSkin};
    } else if (idHat >= 0) {
      reward = RewardEndGame{TypeEquipment::Hat, idHat};
    }
    if (reward) {
      // The popup is optional: without a controller the unlock below still runs. The return after
      // it keeps item and gold exclusive.
      if (UiController* controller = Controller())
        controller->OpenPopupReward(*reward, TypeDialogReward::LUCKY_WHEEL);
      if (data) data->SetUnlockSkin(reward->Type, reward->Id);
      return;
    }
  }
  hooks.AddGold(eng::Random::Global().Range(200, 1000), "gift_box");
  hooks.PlaySoundReward();
}

int UiMainLobby::GetIdSkin() {
  return PickUnowned(TypeEquipment::Skin);
}
int UiMainLobby::GetIdHat() {
  return PickUnowned(TypeEquipment::Hat);
}

void UiMainLobby::ActiveMainLobby() {
  Show(true, true);
}
void UiMainLobby::ShowAniHide() {
  Show(false, true);
}

void UiMainLobby::OnClickBtnPlay() {
  GameFlowHooks::Current().PlaySoundButton();
  GameFlowHooks::Current().LoadLevel();
  ShowAniHide();
}

void UiMainLobby::OnClickBtnSpin() {
  GameFlowHooks::Current().PlaySoundButton();
  if (UiController* controller = Controller()) controller->OpenLuckyWheel();
}

void UiMainLobby::OnClickShopSkin() {
  GameFlowHooks::Current().PlaySoundButton();
  if (UiController* controller = Controller()) controller->OpenShopCharacter();
}

void UiMainLobby::OnClickBtnUpgrade() {
  GameFlowHooks::Current().PlaySoundButton();
  if (UiController* controller = Controller()) controller->OpenUpgrade();
}

void UiMainLobby::OnClickBtnMoreGames() {
  GameFlowHooks::Current().PlaySoundButton();
  if (UiController* controller = Controller()) controller->OpenMoreGames();
}

void UiMainLobby::OnClickBtnGift() {
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, kGiftWaitTimeout);
  eng::StartRoutine(this, ActionWatchVideo());
}

eng::Routine UiMainLobby::ActionWatchVideo() {
  // The callback holds a handle that it tests, not a bare this, because the video can end after
  // the lobby is gone; the gift is then dropped.
  eng::Ref<UiMainLobby> self(this);
  return WatchRewardVideo(std::string(ad_placement::kVideoRewardGiftBox), [self](int x) {
    if (self) self->OnRewardGift(x);
  });
}

}  // namespace game
