// The night-time fight's display: the clock, the count of those alive, the prompt, the power-up choice
// and the helps (more time, the snap).
#pragma once

#include "content/ui/level_hud.h"

namespace game {
class NTFSnap;
}

namespace game::fight {

struct FightHud : hud::LevelHud {
  eng::Text* killCount = nullptr;
  eng::Text* killThemAll = nullptr;
  eng::Object* powerUpPanel = nullptr;
  eng::Button* btnClosePowerUp = nullptr;
  NTFSnap* snap = nullptr;
};

/// Builds the display as a canvas of `scene` on the 1080x1920 reference; `seconds` labels the clock and
/// the more-time offer.
FightHud BuildFightHud(eng::Scene& scene, float seconds);

}  // namespace game::fight
