// The paper-hit display: the clock, the crosshair with its window and the wandering point, the power bar
// with its safe zone, the start prompt, and the extra-time and paper-slap helps.
#pragma once

#include "content/ui/level_hud.h"
#include "eng/core/object.h"

namespace eng {
class RectTransform;
}

namespace game {
class ForceBarPaper;
class PaperSlap;
}  // namespace game

namespace game::paper {

struct PaperHud : hud::LevelHud {
  /// The clock's panel (hidden while no throw is aimed).
  eng::Object* clockPanel = nullptr;
  eng::Object* crosshair = nullptr;
  eng::RectTransform* point = nullptr;
  eng::UIImage* pointImage = nullptr;
  ForceBarPaper* powerBar = nullptr;
  eng::Object* tapToPlay = nullptr;
  PaperSlap* slap = nullptr;
};

/// Builds the display as a canvas of `scene`; `wander` is how far the point darts from the centre.
PaperHud BuildPaperHud(eng::Scene& scene, float gameTime, float extraTime, float wander);

}  // namespace game::paper
