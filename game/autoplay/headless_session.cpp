// The headless session: systems, main scene and lobby.
#include "autoplay/headless_session.h"

#include "content/game_boot.h"
#include "content/game_systems.h"

namespace game::autoplay {

// Sets up a session without a display: one function installs the engine systems, the other
// registers the templates and returns the scene list.
void InstallHeadlessSystems(eng::World& world, bool withRenderer) {
  GameSystemsOptions options;
  options.withRenderer = withRenderer;
  InstallGameSystems(world, std::move(options));
}

std::vector<eng::SceneDef> HeadlessBuildList(std::vector<eng::SceneDef> levels, LevelConstraint constraint) {
  RegisterGameTemplates();
  BootOptions options;
  options.headless = true;
  options.keepDiagnosticLog = true;
  std::vector<eng::SceneDef> list;
  list.push_back({"Main", [options, constraint](eng::Scene& s) { BuildMainScene(s, options, constraint); }});
  list.push_back({"Lobby", BuildLobbyScene});
  // Levels follow the two fixed scenes, so the first lands at index 2, where the default
  // constraint points.
  for (eng::SceneDef& level : levels) list.push_back(std::move(level));
  return list;
}

}  // namespace game::autoplay
