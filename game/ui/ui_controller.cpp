// The UI root's openers.
#include "ui/ui_controller.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/ui/canvas.h"
#include "ui/game_flow_hooks.h"
#include "ui/more_game_panel.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_rate_game.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_lose.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_setting.h"
#include "ui/ui_upgrade.h"
#include "ui/ui_win.h"

namespace game {
namespace {

// Registers the UI root and opens and closes its screens. Awake stores the controller in this
// shared reference, and teardown clears it. Most openers go through ShowScreen, whose result tells
// them whether there was a screen to pass data to. CloseTopPopup tries the message dialog, then
// the rating prompt, then searches the world for the frontmost shown screen.
eng::Ref<UiController>& TheInstance() {
  static eng::Ref<UiController> instance;
  return instance;
}

bool ShowScreen(UICanvas* screen, const char* what) {
  if (!screen) {
    eng::Log::Warning("UiController: no {} screen", what);
    return false;
  }
  screen->Show(true, true);
  return true;
}

void SetActiveIfAny(const eng::Ref<eng::Object>& object, bool active, const char* what) {
  if (object) {
    object->SetActive(active);
  } else {
    eng::Log::Warning("UiController: no {}", what);
  }
}

}  // namespace

UiController::~UiController() {
  // A later controller may have taken the slot in its own Awake; clearing without this check would
  // unregister that one.
  if (TheInstance() == this) TheInstance().Reset();
}

UiController* UiController::Instance() {
  return TheInstance().Get();
}

void UiController::Awake() {
  TheInstance() = this;
}

void UiController::OnDestroy() {
  if (TheInstance() == this) TheInstance().Reset();
}

void UiController::Init() {}

void UiController::OpenUiLose() {
  ShowScreen(uiLose.Get(), "lose");
}

void UiController::OpenUiWin(int gold) {
  // A win screen supplied by the level takes precedence over the default one.
  UiWin* win = GameFlowHooks::Current().LevelWinScreen();
  if (!win) win = uiWin.Get();
  if (!ShowScreen(win, "win")) return;
  // Runs after Show, so the screen is already marked as shown when it receives the gold.
  win->Init(gold);
}

void UiController::OpenShopCharacter() {
  ShowScreen(shopCharater.Get(), "character shop");
}

void UiController::OpenLuckyWheel() {
  ShowScreen(luckeyWheel.Get(), "lucky wheel");
}

void UiController::OpenUpgrade() {
  ShowScreen(uiUpgrade.Get(), "upgrade");
}

void UiController::OpenMoreGames() {
  ShowScreen(moreGamePanel.Get(), "more games");
}

void UiController::OpenSetting() {
  if (uiSetting) {
    uiSetting->Open();
  } else {
    eng::Log::Warning("UiController: no settings screen");
  }
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
  PopupRewardEndGame* popup = popupRewardEndGame.Get();
  // A second request while the popup is up is dropped, so the reward already on display is not
  // replaced.
  if (popup && popup->IsShow()) return;
  if (!ShowScreen(popup, "reward popup")) return;
  popup->Init(reward, type);
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
  if (!popupChestKey) {
    eng::Log::Info("UiController::OpenPopupChestKey: no chest-key popup yet");
    return;
  }
  popupChestKey->Show(true, true);
  if (initPopupChestKey) initPopupChestKey(reward);
}

void UiController::OpenLoading(bool isLoading) {
  SetActiveIfAny(Loading, isLoading, "loading cover");
}

void UiController::ShowLobby(bool isShown) {
  if (uiMainLobby) {
    uiMainLobby->Show(isShown, true);
  } else {
    eng::Log::Warning("UiController: no lobby screen");
  }
}

void UiController::ActiveTutHand(bool isActive) {
  SetActiveIfAny(ObjTutHand, isActive, "tutorial hand");
}

}  // namespace game

namespace game {

bool UiController::CloseTopPopup() {
  if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->isShow) {
    dialog->Hide();
    return true;
  }
  // Instance() is asked for only once Instantiated() confirms that the prompt exists.
  if (PopupRateGame::Instantiated()) {
    if (PopupRateGame* rate = PopupRateGame::Instance(); rate && rate->isShow) {
      rate->Hide();
      return true;
    }
  }
  eng::World* world = eng::World::Current();
  if (!world) return false;
  UICanvas* top = nullptr;
  int topOrder = 0;
  int topSibling = 0;
  for (UICanvas* screen : world->FindObjectsOfType<UICanvas>()) {
    // End screens are excluded by type, not by comparing with uiWin and uiLose, so a level's own
    // win screen is passed over as well.
    if (!screen->IsShow() || screen == uiMainLobby.Get() || dynamic_cast<UiWin*>(screen) ||
        dynamic_cast<UiLose*>(screen)) {
      continue;
    }
    // A screen with no canvas above it ranks as order 0.
    const eng::Canvas* canvas = screen->GetObject()->GetComponentInParent<eng::Canvas>();
    const int order = canvas ? canvas->SortOrder() : 0;
    const int sibling = screen->GetTransform()->GetSiblingIndex();
    // Canvas order decides first and sibling position breaks ties: order 5, sibling 1 beats order
    // 0, sibling 9, but loses to order 5, sibling 3. On a full tie the screen found first stays.
    if (!top || order > topOrder || (order == topOrder && sibling > topSibling)) {
      top = screen;
      topOrder = order;
      topSibling = sibling;
    }
  }
  if (!top) return false;
  // The call is virtual, so a screen with its own back handling runs that and not just a plain
  // hide.
  top->OnBackPressed();
  return true;
}

}  // namespace game

namespace game {

void UiController::SetDeathCaption(const std::string& caption) {
  // Must be set before the lose screen is shown, since UiLose::Show copies the caption into its
  // label at that moment and clears it on hide.
  if (UiLose* lose = uiLose.Get()) lose->deathCaption = caption;
}

}  // namespace game
