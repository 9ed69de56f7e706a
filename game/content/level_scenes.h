// The build's scene list: main (0), lobby (1), then every level type's variants in season order, and
// the scene order the level record reads.
#pragma once

#include <vector>

#include "data/level_constraint.h"
#include "data/level_type.h"
#include "eng/core/scene.h"

namespace game {

/// The authored variants of one level type, played in order.
struct LevelSceneSet {
  LevelType type = LevelType::RedLightGreenLight;
  std::vector<eng::SceneDef> variants;
};

/// Scenes of the shipped build: main, lobby, then `levels` grouped by type in season order.
struct BuildList {
  std::vector<eng::SceneDef> scenes;
  LevelConstraint constraint;  ///< the first build index of each type, -1 for a type without scenes
};

/// Lays the level sets out after the main and lobby scenes and computes their start indexes (-1 for a
/// type without scenes).
BuildList MakeBuildList(eng::SceneDef mainScene, eng::SceneDef lobbyScene, std::vector<LevelSceneSet> levels);

/// Every level scene that ships, by type.
std::vector<LevelSceneSet> ShippedLevelScenes();

}  // namespace game
