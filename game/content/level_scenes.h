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

/// Lays the level sets out after the main and lobby scenes and computes their start indexes. With
/// `borrowForMissing`, a type that has no scene of its own starts where the nearest earlier type with
/// scenes starts (the first one for the types before it), so a season never stops at a game that is
/// not in the build yet; without it such a type gets -1. A borrowing type is marked in the
/// constraint's `borrowed`: playing the lent scene leaves its stored flags and variant counter as a
/// fresh install has them, for its own game to start with once it lands.
BuildList MakeBuildList(eng::SceneDef mainScene, eng::SceneDef lobbyScene, std::vector<LevelSceneSet> levels,
                        bool borrowForMissing = false);

/// Every level scene that ships, by type.
std::vector<LevelSceneSet> ShippedLevelScenes();

}  // namespace game
