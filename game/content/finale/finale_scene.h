// The season finale's scene: a stage with a podium, the player and the survivors, the prize card and
// the next-season card.
#pragma once

#include <vector>

#include "eng/core/scene.h"

namespace game {
class EndSeasonLevelManager;
}

namespace game::finale {

/// Stage figures besides the player: enough for every contestant the night-time fight can leave.
inline constexpr int kStageFigures = 9;

/// Builds the finale into `scene`; returns its manager.
EndSeasonLevelManager* BuildFinaleScene(eng::Scene& scene);

/// The finale as the build's scene list holds it.
std::vector<eng::SceneDef> FinaleScenes();

}  // namespace game::finale
