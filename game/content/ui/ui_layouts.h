// Builders of the single screens, shared by the UI root and the overlay templates.
#pragma once

#include <functional>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class Button;
class Object;
class UIImage;
}  // namespace eng

namespace game {

class DataTexture;
class LoadingStartManager;
class LuckyWheel;
class MoreGamePanel;
class PopupChestKey;
class PopupNoInternet;
class ShopCharacter;
class UISetting;
class UIUpgrade;
class PopupRewardEndGame;
class UiLose;
class UiMainLobby;
class UiTop;
class UiWin;

namespace ui_layout {

/// The top bar; its settings button is also the lobby's.
UiTop* BuildTopBar(eng::Object* canvas, const DataTexture& icons);
UiMainLobby* BuildLobby(eng::Object* screens, const DataTexture& icons, eng::Button* settings);
/// `make` adds the screen's component to its object (default: a plain UiWin).
UiWin* BuildWinScreen(eng::Object* screens, const DataTexture& icons,
                      const std::function<UiWin*(eng::Object&)>& make = {});
UiLose* BuildLoseScreen(eng::Object* screens);
PopupRewardEndGame* BuildRewardPopup(eng::Object* screens, const DataTexture& icons);
LoadingStartManager* BuildSplash(eng::Object* canvas);
ShopCharacter* BuildShop(eng::Object* screens, const DataTexture& icons);
LuckyWheel* BuildLuckyWheel(eng::Object* screens, const DataTexture& icons);
PopupChestKey* BuildChestPopup(eng::Object* screens, const DataTexture& icons);
UIUpgrade* BuildUpgrade(eng::Object* screens, const DataTexture& icons);
UISetting* BuildSetting(eng::Object* screens);
MoreGamePanel* BuildMoreGames(eng::Object* screens);
/// The no-internet watchdog with its blocking panel (hidden) over everything in `canvas`.
PopupNoInternet* BuildNoInternet(eng::Object* canvas);
/// The loading cover: an opaque backdrop with a spinner (active; the caller hides it).
eng::Object* BuildLoadingCover(eng::Object* canvas);

void BuildWaitingCanvas(eng::Object& root);
void BuildDialog(eng::Object& root);
void BuildRatePopup(eng::Object& root);

// [SECTION] Pieces used by several screens
/// `count` key slot images in a row, `spacing` apart, centred in `parent`.
std::vector<eng::Ref<eng::UIImage>> KeySlots(eng::Object* parent, int count, float size, float spacing,
                                             const DataTexture& icons);
/// A round close button ("X") of `size` at `position` from `anchor`.
eng::Button* CloseButton(eng::Object* parent, eng::Vec2 anchor, eng::Vec2 position, float size = 130.0f);
/// A spinning ring (three quarters of a circle) of `diameter`.
eng::UIImage* Spinner(eng::Object* parent, eng::Vec2 position, float diameter, eng::Color color);
/// A slowly turning sunburst of `diameter`.
eng::UIImage* SpinningRays(eng::Object* parent, eng::Vec2 position, float diameter, eng::Color color);
/// A gentle endless scale pulse on `object`'s transform.
void Pulse(eng::Object* object, float scale, float seconds);

}  // namespace ui_layout
}  // namespace game
