// A headless game session for tests, benchmarks and soak runs: the engine systems with null render and
// audio backends, and a plain main scene and lobby around the level scenes.
#pragma once

#include <memory>
#include <vector>

#include "data/level_constraint.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"

namespace eng {
class Renderer;
}

namespace game::autoplay {

/// Installs the game's systems drawing through `renderer` (the null backend when null): main-thread
/// queue, input, renderer, null audio, UI, physics, navigation, animation, routines, tweens, pool.
void InstallGameSystems(eng::World& world, std::unique_ptr<eng::Renderer> renderer);
/// Installs what the game runs on: main-thread queue, input, null renderer (unless `withRenderer` is
/// false: the simulation alone, for measuring it), null audio, UI, physics, navigation, animation,
/// routines, tweens and the pool. Call once on a fresh world.
void InstallHeadlessSystems(eng::World& world, bool withRenderer = true);

/// Build index 0: the game controller (with `constraint`), the player data store, the UI root, the
/// main camera with its follow controller, the coffin room and the sound service's template. Starting
/// it loads the lobby. Uses the installed settings store (an in-memory one when none is).
eng::SceneDef HeadlessMainScene(LevelConstraint constraint);
/// Build index 1: the lobby controller and its figures.
eng::SceneDef HeadlessLobbyScene();
/// Main, lobby, then `levels`; every level type starts at build index 2, so a season plays these
/// levels in turn whatever type the record names.
std::vector<eng::SceneDef> HeadlessBuildList(std::vector<eng::SceneDef> levels);

}  // namespace game::autoplay
