// Writes PNGs of the glass bridge for review (not a test): the hint glowing before play, and a fall
// through a weakened panel. Usage: glass_preview <folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/headless_session.h"
#include "content/game_systems.h"
#include "content/glass/glass_scenes.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/glass_stepping_preparation_action.h"
#include "modes/glass/gs_player.h"

namespace {

// Plays the glass bridge level by direct calls on its manager and player, with no input layer, and
// saves two pictures. The game is started with an in-memory preference store and a fixed seed, run
// past the splash, and stepped frame by frame to the preparation state. There the hint is started
// and photographed part way through; once play begins, the player is sent over one sound panel and
// onto a weak one. Each picture depends on how much game time has been stepped since the action
// before it.
constexpr float kFrame = 1.0f / 60.0f;

// Having no current state counts as not being in s.
bool In(game::GameState s) {
  const game::FSMState* current = game::GameManager::Instance()->GameStateController().CurrentState();
  return current && current->GetId() == static_cast<int>(s);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-glass";
  std::filesystem::create_directories(out);
  auto window =
      eng::Window::Create({.title = "glass", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "no display: %s\n", window.ErrorText().c_str());
    return 1;
  }
  eng::Log::SetLevel(eng::LogLevel::Error);
  // Declared before the world, so it is still there when the world is destroyed.
  eng::KeyValueStore store = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::Preferences::Install(&store);
  eng::Random::Global().Seed(4);
  eng::World world;
  auto renderer = eng::Renderer::CreateGl(*window.Value(), {.msaaSamples = 4});
  if (!renderer) return 1;
  game::InstallGameSystems(world, {.renderer = std::move(renderer).Value()});
  eng::RenderSystem* render = eng::RenderSystem::Current();
  render->SetPresent(false);
  const game::glass::GlassVariant v = game::glass::NightHall();
  world.SetBuildScenes(game::autoplay::HeadlessBuildList(
      {{v.name, [v](eng::Scene& scene) { game::glass::BuildGlassScene(scene, v); }}}));
  world.LoadSceneNow(0);
  world.Advance(6.0f, kFrame);
  const auto shot = [&](const std::string& name) {
    const std::string path = (out / (name + ".png")).string();
    if (!render->GetRenderer().SaveScreenshot(path))
      std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::printf("%s\n", path.c_str());
  };
  game::GameManager::Instance()->LoadLevel();
  for (float t = 0; t < 5.0f && !In(game::GameState::PREPARATION); t += kFrame) world.Frame(kFrame);
  game::GlassSteppingManager* level = game::GlassSteppingManager::Instance();
  if (!level) return 1;
  level->PreparationAction()->Ready();
  // The hint on its third row.
  game::GlassBridge* bridge = level->GetGlassBridge();
  // One row takes two glows and a stay. Twice that passes the first two rows, and 0.3 s more lands
  // inside the third: with a glow of 0.5 and a stay of 1, the wait would be 4.3 s.
  world.Advance(2.0f * (2 * bridge->glassGlowDuration + bridge->glassGlowStayDuration) + 0.3f, kFrame);
  shot("glass_hint");
  for (float t = 0; t < 15.0f && !In(game::GameState::IN_GAME); t += kFrame) world.Frame(kFrame);
  game::GSPlayer* player = level->GSPlayerRef();
  // Safe on row 0, then onto row 1's weakened panel.
  player->OnActionClicked(bridge->NormalGlassSide(0) == 1);
  // Leaves time for the first jump to finish before the next one is asked for.
  world.Advance(2.0f, kFrame);
  // The comparison is reversed to pick the other panel: if the sound side of row 1 is 1, this
  // passes false.
  player->OnActionClicked(bridge->NormalGlassSide(1) != 1);
  // About 75 frames, enough for the jump and the break but short enough to catch the player still
  // falling.
  world.Advance(1.25f, kFrame);
  shot("glass_fall");
  eng::Preferences::Install(nullptr);
  return 0;
}
