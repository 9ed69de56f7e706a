// A headless game session for tests, benchmarks and soak runs: the engine systems with null render and
// audio backends, and the game's main scene and lobby around chosen level scenes.
#pragma once

#include <vector>

#include "data/level_constraint.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"

namespace game::autoplay {

/// Installs the game's systems (InstallGameSystems) with the null renderer (none when `withRenderer` is
/// false: the simulation alone, for measuring it) and null audio. Call once on a fresh world.
void InstallHeadlessSystems(eng::World& world, bool withRenderer = true);

/// The game's main scene and lobby (headless, diagnostic log kept on), then `levels`. By default every
/// level type starts at build index 2, so a season plays these levels in turn whatever type the record
/// names; `constraint` places the types otherwise. Registers the game's templates. Uses the installed
/// settings store (an in-memory one when none is).
std::vector<eng::SceneDef> HeadlessBuildList(std::vector<eng::SceneDef> levels,
                                             LevelConstraint constraint = LevelConstraint({2, 2, 2, 2, 2, 2,
                                                                                           2, 2}));

}  // namespace game::autoplay
