// UiController: the UI root — one instance of every menu screen and the openers the game calls.
#pragma once

#include <functional>
#include <string>

#include "data/reward_end_game.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "flow/game_ui.h"

namespace eng {
class Joystick;
class Object;
class UIImage;
}  // namespace eng

namespace game {

class LoadingStartManager;
class MoreGamePanel;
class PopupNoInternet;
class UISetting;
class UIUpgrade;
class PopupRewardEndGame;
class UICanvas;
class UiLose;
class UiMainLobby;
class UiTop;
class UiWin;

/// One scene object of the main scene; the latest one awake is `Instance()`, and the game controller
/// reaches it as its `uiController` (through `IGameUi`). Every reference is set by the layout that
/// builds the UI (see content/ui/ui_root_builder.h). Openers show their screen with
/// `Show(true, true)`; a missing screen logs a line and is skipped.
class UiController : public eng::Behaviour, public IGameUi {
 public:
  UiController() { SetCallbacks(0); }
  ~UiController() override;
  std::string TypeName() const override { return "UiController"; }

  static UiController* Instance();

  // [SECTION] Screens
  eng::Ref<UiMainLobby> uiMainLobby;
  eng::Ref<UiLose> uiLose;
  /// The default win screen, used when the level scene has none of its own.
  eng::Ref<UiWin> uiWin;
  /// The character shop and the lucky wheel (screens of their own; empty until they exist, and the
  /// lobby hides their buttons meanwhile).
  eng::Ref<UICanvas> shopCharater;
  eng::Ref<UICanvas> luckeyWheel;
  eng::Ref<UiTop> uiTop;
  eng::Ref<UIUpgrade> uiUpgrade;
  eng::Ref<UISetting> uiSetting;
  eng::Ref<MoreGamePanel> moreGamePanel;
  eng::Ref<PopupNoInternet> popupNoInternet;
  eng::Ref<PopupRewardEndGame> popupRewardEndGame;
  /// The chest-key popup (a screen of its own; empty until it exists) and its `Init(reward)`.
  eng::Ref<UICanvas> popupChestKey;
  std::function<void(const RewardEndGame&)> initPopupChestKey;

  // [SECTION] Other parts of the UI
  eng::Ref<eng::Object> Loading;
  eng::Ref<eng::Object> ObjTutHand;
  eng::Ref<eng::Joystick> Joystick;
  eng::Ref<eng::Object> ObjJoyStick;
  /// Full-screen black image at alpha 0 for the coffin-room fade (handed to the game controller).
  eng::Ref<eng::UIImage> endGameFadeImage;
  /// The splash screen's controller.
  eng::Ref<LoadingStartManager> loadingStartManager;

  /// Called by the game controller when it starts; does nothing.
  void Init() override;
  void OpenUiLose() override;
  /// Hands the caption to the lose screen for its next showing.
  void SetDeathCaption(const std::string& caption) override;
  /// Shows the current level's win screen (its level manager's `UIWin()`, else the default
  /// `uiWin`), then calls its `Init(gold)`.
  void OpenUiWin(int gold) override;
  void OpenShopCharacter();
  void OpenLuckyWheel();
  void OpenUpgrade();
  void OpenMoreGames();
  /// The settings popup (`UISetting::Open`: the game pauses while it is open).
  void OpenSetting();
  /// Ignored while the reward popup is shown; otherwise shows it and calls its `Init(reward, type)`.
  void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
  /// Shows the chest-key popup and calls `initPopupChestKey(reward)`; logs and does nothing without
  /// the popup.
  void OpenPopupChestKey(const RewardEndGame& reward) override;
  /// Activates or deactivates the loading cover.
  void OpenLoading(bool isLoading) override;
  /// Activates or deactivates the tutorial hand.
  void ActiveTutHand(bool isActive) override;
  /// Shows or hides the lobby screen.
  void ShowLobby(bool isShown) override;
  /// Closes whatever popup is on top as its back action does: the message dialog, the rating prompt,
  /// else the shown screen drawn last that is not one of the main screens (lobby, top bar, end
  /// screens). False when no popup is open.
  bool CloseTopPopup();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
