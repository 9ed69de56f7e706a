// The UI root of the main scene built in code: every menu screen, the overlays, the splash screen,
// the tutorial hand and the movement joystick, laid out on the 1080x1920 reference canvas.
#pragma once

#include <functional>

namespace eng {
class Object;
}

namespace game {

class UiController;
class UiWin;

/// Canvas sort orders, back to front.
namespace ui_sort {
inline constexpr int kScreens = 10;
inline constexpr int kTopBar = 20;
/// Above a level's display (15) and the top bar: nothing under the open settings takes a tap.
inline constexpr int kSetting = 25;
inline constexpr int kFade = 30;
inline constexpr int kPause = 35;
inline constexpr int kLoading = 40;
inline constexpr int kNoInternet = 90;
inline constexpr int kSplash = 100;
inline constexpr int kRate = 150;
inline constexpr int kWaiting = 200;
inline constexpr int kDialog = 210;
}  // namespace ui_sort

/// Registers the templates of the single-instance overlays ("Popup/WaitingCanvas",
/// "Popup/PopupDialogCanvas", "Popup/PopupRateGame"); each builds a root with its own canvas.
void RegisterUiTemplates();

/// Builds the UI under `parent`: canvases for the screens (lobby, win, lose, reward popup, the
/// joystick "Movement" and the tutorial hand, all hidden but the joystick), the top bar, the
/// coffin-room fade (a black image at alpha 0, `UiController::endGameFadeImage`), the loading cover
/// (hidden) and the splash screen (`UiController::loadingStartManager`). The three overlays are made
/// from their templates as roots of their own (they are kept across scene loads). Returns the UI
/// root's controller (owned by the scene).
UiController* BuildUiRoot(eng::Object& parent);

/// Another win screen laid out like the default one, hidden, beside the other screens of `ui`, for a
/// level scene with a win screen of its own: `make` adds the screen's component (a UiWin subclass)
/// to the new object and returns it. The screen lives as long as the UI root.
UiWin* BuildLevelWinScreen(UiController& ui, const std::function<UiWin*(eng::Object&)>& make);

}  // namespace game
