// The candy level's on-screen display: the box hint, the cutting hint, the clock, and the extra-time and
// lick offers.
#pragma once

#include "content/ui/level_hud.h"

namespace game {
class CandyLick;
}

namespace game::candy {

/// What BuildCandyHud made (all owned by the scene). The hints and the clock are texts on panels: the
/// level shows and hides their panels. The extra-time offer and the lick are both off screen at x 145
/// until play; the lick's child 1 is its highlight ring.
struct CandyHud : hud::LevelHud {
  eng::Text* txtChooseBox = nullptr;
  eng::Text* txtTapToBreak = nullptr;
  eng::Button* btnLick = nullptr;
  CandyLick* lick = nullptr;
};

/// Builds the display as a canvas of `scene` on the 1080x1920 reference; `gameTime` labels the
/// extra-time offer. The hints and the clock start hidden.
CandyHud BuildCandyHud(eng::Scene& scene, float gameTime);

}  // namespace game::candy
