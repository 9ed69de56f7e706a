// The game's engine systems, installed in one place for the shipped game, the headless session of tests
// and benchmarks, and the preview programs, so that every one of them runs a world wired the same way.
#pragma once

#include <memory>

#include "eng/audio/audio_system.h"
#include "eng/input/input_source.h"
#include "eng/render/renderer.h"

namespace eng {
class InputSystem;
class NavMeshSystem;
class World;
}  // namespace eng

namespace game {

struct GameSystemsOptions {
  /// Draws through this renderer; null: the null backend.
  std::unique_ptr<eng::Renderer> renderer;
  /// False: no render system at all (the simulation alone, for measuring it).
  bool withRenderer = true;
  /// Where pointer and keys come from; null: the input system's default (scripted input).
  std::unique_ptr<eng::InputSource> inputSource;
  /// The sound backend (default: the null backend); the mixer is always the game's own groups.
  eng::AudioSettings audio;
  /// Nobody sees the run: the cameras skip their draw lists, the UI is laid out but not drawn, and the
  /// main-thread queue waits for background answers each frame, so a seed gives the same run.
  bool unseen = false;
};

/// The installed systems an executable wires further (pause, quit, caches).
struct GameSystems {
  eng::InputSystem& input;
  eng::AudioSystem& audio;
  eng::NavMeshSystem& nav;
};

/// Installs, in this order: the main-thread queue, input, the renderer, audio, UI, physics, navigation,
/// animation, routines, tweens and the object pool. Call once on a fresh world.
GameSystems InstallGameSystems(eng::World& world, GameSystemsOptions options = {});

}  // namespace game
