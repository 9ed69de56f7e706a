// Starting the game: templates, the build list, and the main scene that loads everything else.
#pragma once

#include "content/level_scenes.h"
#include "eng/core/world.h"

namespace game {

struct BootOptions {
  /// Windowed runs show adverts as overlays and make the content ahead on worker threads during the
  /// splash; headless runs complete adverts unseen and make content only when something reads it.
  bool headless = false;
  /// Keep the diagnostic log on (the shipped game switches it off once it starts).
  bool keepDiagnosticLog = false;
};

/// Registers every template the game loads by path, and the names of its physics layers. Idempotent.
void RegisterGameTemplates();
/// The shipped build list.
BuildList GameBuildList(const BootOptions& options);
/// Builds the main scene (build index 0): the content warm-up (windowed), services, player data, the UI
/// root, the coffin room and the game manager, which then loads the lobby.
void BuildMainScene(eng::Scene& scene, const BootOptions& options, const LevelConstraint& constraint);
/// Builds the lobby scene (build index 1).
void BuildLobbyScene(eng::Scene& scene);
/// Sets the build list on the world and loads the main scene.
void BootGame(eng::World& world, const BootOptions& options);

}  // namespace game
