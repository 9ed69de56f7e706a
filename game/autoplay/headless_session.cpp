// The headless session: systems, main scene and lobby.
#include "autoplay/headless_session.h"

#include "content/game_boot.h"
#include "eng/anim/animator_system.h"
#include "eng/audio/audio_system.h"
#include "eng/input/input_system.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/physics/physics_system.h"
#include "eng/platform/main_thread.h"
#include "eng/pool/pool.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/ui_system.h"

namespace game::autoplay {
namespace {

// Everything but the input and the renderer.
void InstallSimulation(eng::World& world) {
  eng::AudioSystem::Install(world, {});
  eng::UISystem::Install(world);
  eng::PhysicsSystem::Install(world);
  eng::NavMeshSystem::Install(world);
  eng::AnimatorSystem::Install(world);
  eng::RoutineSystem::Install(world);
  eng::TweenSystem::Install(world);
  eng::Pool::Install(world);
}

}  // namespace

void InstallGameSystems(eng::World& world, std::unique_ptr<eng::Renderer> renderer) {
  eng::MainThreadSystem::Install(world);
  eng::InputSystem::Install(world);
  eng::RenderSystem::Install(world, std::move(renderer));
  InstallSimulation(world);
}

void InstallHeadlessSystems(eng::World& world, bool withRenderer) {
  if (withRenderer) {
    InstallGameSystems(world, nullptr);
    return;
  }
  eng::MainThreadSystem::Install(world);
  eng::InputSystem::Install(world);
  InstallSimulation(world);
}

std::vector<eng::SceneDef> HeadlessBuildList(std::vector<eng::SceneDef> levels, LevelConstraint constraint) {
  RegisterGameTemplates();
  BootOptions options;
  options.headless = true;
  options.keepDiagnosticLog = true;
  std::vector<eng::SceneDef> list;
  list.push_back({"Main", [options, constraint](eng::Scene& s) { BuildMainScene(s, options, constraint); }});
  list.push_back({"Lobby", BuildLobbyScene});
  for (eng::SceneDef& level : levels) list.push_back(std::move(level));
  return list;
}

}  // namespace game::autoplay
