// The glass-bridge level's display: the clock, the start prompt, the two jump buttons and the helps.
#pragma once

#include "content/ui/level_hud.h"

namespace eng {
class RectTransform;
}

namespace game {
class GSGlassBreaker;
}

namespace game::glass {

struct GlassHud : hud::LevelHud {
  eng::Text* tapToPlay = nullptr;
  eng::Button* btnJumpLeft = nullptr;
  eng::Button* btnJumpRight = nullptr;
  /// The tip's panel and its button (child 0 of the button: the video badge).
  eng::RectTransform* tips = nullptr;
  eng::Button* btnTip = nullptr;
  GSGlassBreaker* glassBreaker = nullptr;
};

/// Builds the display as a canvas of `scene` on the 1080x1920 reference; `seconds` labels the clock and
/// the more-time offer.
GlassHud BuildGlassHud(eng::Scene& scene, float seconds);

}  // namespace game::glass
