// UiMainLobby: the lobby screen — PLAY, lucky wheel, skin shop, settings, the day label, the key
// slots and the free gift offered every 10 minutes for a rewarded video.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/routine/routine.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Object;
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class DataTexture;
class UiController;

/// Seconds between two free gifts.
inline constexpr double kGiftIntervalSeconds = 600.0;

class UiMainLobby : public UICanvas {
 public:
  std::string TypeName() const override { return "UiMainLobby"; }

  // [SECTION] Authored references
  /// The PLAY button.
  eng::Ref<eng::Button> btnHide;
  eng::Ref<eng::Button> btnLuckySpin;
  eng::Ref<eng::Button> btnSkin;
  /// The top bar's gear (its own handler opens the settings, with the click sound).
  eng::Ref<eng::Button> btnSetting;
  eng::Ref<eng::Button> btnGift;
  /// Opens the upgrade panel.
  eng::Ref<eng::Button> btnUpgrade;
  /// Opens the more-games panel.
  eng::Ref<eng::Button> btnMoreGames;
  /// The side columns of buttons; they slide in from their edges when the lobby shows.
  eng::Ref<eng::Object> AnimationLeft;
  eng::Ref<eng::Object> AnimationRight;
  std::vector<eng::Ref<eng::UIImage>> listImgKeys;
  /// The day label.
  eng::Ref<eng::Text> txtCurentLevel;
  /// Icons (null: the default catalogue).
  const DataTexture* dataTexture = nullptr;
  /// The UI root the buttons open screens through (null: `UiController::Instance()`).
  eng::Ref<UiController> uiController;

  /// The gift about to be granted is the very first one.
  bool isFistOpen = false;

  eng::Button* BtnPlay() const;

  /// Base show; hidden: the PLAY button goes off. Shown: `Init()`, the gift button is on exactly
  /// when `IsShowGift()`, and the lucky-wheel and shop buttons are on only while their screens exist.
  void Show(bool isShown, bool isHideMain) override;
  /// Key slots, "DAY {0}" with the record's day, PLAY on.
  void Init();
  void SetLayoutKey();
  /// The 10-minute gift clock on "TimeLoginOpenGift": empty means the first gift (`isFistOpen`);
  /// an unreadable time counts as elapsed. When the gift is due the clock restarts now.
  bool IsShowGift();
  /// The gift (`x` is ignored): restarts the clock, hides the gift button and grants an unowned
  /// non-wheel skin, else hat (the first gift, or 20 % of later ones), else 200..999 coins.
  void OnRewardGift(int x);
  /// A random unowned skin of the shop that is not wheel-only, or -1.
  int GetIdSkin();
  /// A random unowned hat of the shop that is not wheel-only, or -1.
  int GetIdHat();
  void ActiveMainLobby();
  void ShowAniHide();

  void OnClickBtnPlay();
  void OnClickBtnSpin();
  void OnClickShopSkin();
  void OnClickBtnUpgrade();
  void OnClickBtnMoreGames();
  /// The waiting overlay (15 s) and `ActionWatchVideo` bound to this screen.
  void OnClickBtnGift();
  /// The gift's rewarded-video request (see WatchRewardVideo), paying through `OnRewardGift`.
  eng::Routine ActionWatchVideo();

 protected:
  void Awake() override;

 private:
  UiController* Controller() const;
  /// 0 the left column, 1 the right one.
  eng::RectTransform* ColumnRect(int side) const;
  void PlayColumnsIn();

  float columnHome_[2] = {0.0f, 0.0f};
};

}  // namespace game
