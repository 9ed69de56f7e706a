// The paper-hit level scenes: each variant's tuning and the builder that lays out the row of guards,
// their red papers, the player's spots and the camera poses, and the display.
#pragma once

#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/scene.h"
#include "eng/core/templates.h"

namespace game {
class LevelPaperHitController;
}

namespace game::paper {

struct PaperVariant {
  std::string name;
  float gameTime = 40.0f;
  int guards = 3;
  /// Spacing of the guards along the row, units.
  float spacing = 6.0f;
  /// How far the aiming point darts from the centre, UI units (the window is +/-200).
  float wander = 420.0f;
  float ratioStep = 0.1f;
  eng::Color groundTint = eng::Color::White();
};

/// Three guards in the yard, and four in the evening with a wider wander.
PaperVariant YardPaper();
PaperVariant EveningPaper();

/// "Paper/Blue": the thrown paper (stable address).
const eng::Template& PaperBlueTemplate();

/// Builds a whole paper-hit level into `scene`; returns its controller.
LevelPaperHitController* BuildPaperScene(eng::Scene& scene, const PaperVariant& variant);

/// The build-list entries of the paper-hit levels, in play order. Registers "Paper/Blue".
std::vector<eng::SceneDef> PaperScenes();

}  // namespace game::paper
