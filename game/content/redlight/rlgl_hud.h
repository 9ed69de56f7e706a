// The red-light level's on-screen display: the clock, the alive counter, the light indicator, the two
// banners, the help offers, and the level's own win screen.
#pragma once

#include "content/ui/level_hud.h"
#include "eng/core/object.h"

namespace eng {
class RectTransform;
}

namespace game {
class RLGLUiWin;
class RedLightGreenLight;
}  // namespace game

namespace game::redlight {

/// What BuildHud made (all owned by the scene). The help offers: doll explosion first, extra time after it
/// (siblings), both off screen at x 145.
struct Hud : hud::LevelHud {
  eng::Text* aliveCount = nullptr;
  RedLightGreenLight* indicator = nullptr;
  eng::UIImage* greenBanner = nullptr;
  eng::UIImage* redBanner = nullptr;
  eng::RectTransform* dollExplosion = nullptr;
  /// Where the power-up offers go before play; holds "NO THANKS".
  eng::Object* powerUpPanel = nullptr;
  eng::Button* btnNoThanks = nullptr;
};

/// Builds the display as a canvas of `scene`, laid out on the 1080x1920 reference. `gameTime` labels
/// the extra-time offer.
Hud BuildHud(eng::Scene& scene, float gameTime);

/// The red-light win screen beside the UI root's other screens (built once, then reused by every
/// red-light scene); null without a UI root.
RLGLUiWin* RedLightWinScreen();

}  // namespace game::redlight
