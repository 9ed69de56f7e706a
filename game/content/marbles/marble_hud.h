// The marble level's on-screen display: the clock, the counter of marbles in the circle, the strip of
// this attempt's marbles, the more-time and more-marbles offers, the hint, and the win screen.
#pragma once

#include "content/ui/level_hud.h"

namespace game {
class UiMarble;
class UiWinMarble;
}  // namespace game

namespace game::marbles {

/// What BuildMarbleHud made (all owned by the scene). The clock and the counter are texts on panels. The
/// extra-time and more-marbles offers are both off screen at x 145 until play; child 0 the video badge.
struct MarbleHud : hud::LevelHud {
  eng::Text* txtTarget = nullptr;
  /// Over the counter, hidden until the target is reached.
  eng::Text* txtTargetFinished = nullptr;
  /// The strip's root and its component (five icons).
  eng::Object* objUiMarble = nullptr;
  UiMarble* uiMarble = nullptr;
  eng::Object* objTut = nullptr;
  eng::Button* btnGetMoreMarbles = nullptr;
};

/// Builds the display as a canvas of `scene` on the 1080x1920 reference; `gameTime` labels the
/// more-time offer and starts the clock.
MarbleHud BuildMarbleHud(eng::Scene& scene, float gameTime);

/// The marble win screen beside the game's other screens (made once, then found again); null without
/// a UI root.
UiWinMarble* MarbleWinScreen();

}  // namespace game::marbles
