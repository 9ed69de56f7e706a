// Writes PNGs of the night-time fight for review (not a test): the dark dormitory mid-fight, and the
// snap with the guards shooting. Usage: fight_preview <folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplay_input.h"
#include "autoplay/fight_strategy.h"
#include "autoplay/headless_session.h"
#include "content/fight/fight_scenes.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_snap.h"

namespace {

// Sets up the game in a hidden window, loads a dormitory fight and saves three pictures of it: the
// power-up offer, the fight under way and the snap. The set-up order is preferences, random seed,
// renderer, world systems, then the scene. After that the bot steers for a few seconds through the
// same input object on each frame, and the snap is set off directly.
constexpr float kFrame = 1.0f / 60.0f;

bool In(game::GameState s) {
  const game::FSMState* current = game::GameManager::Instance()->GameStateController().CurrentState();
  return current && current->GetId() == static_cast<int>(s);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-fight";
  std::filesystem::create_directories(out);
  auto window =
      eng::Window::Create({.title = "fight", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "no display: %s\n", window.ErrorText().c_str());
    return 1;
  }
  eng::Log::SetLevel(eng::LogLevel::Error);
  // Declared before the world, so it is destroyed after it.
  eng::KeyValueStore store = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::Preferences::Install(&store);
  // A fixed seed, so that the random draws start from the same point on each run.
  eng::Random::Global().Seed(6);
  eng::World world;
  auto renderer = eng::Renderer::CreateGl(*window.Value(), {.msaaSamples = 4});
  if (!renderer) return 1;
  game::autoplay::InstallGameSystems(world, std::move(renderer).Value());
  eng::RenderSystem* render = eng::RenderSystem::Current();
  render->SetPresent(false);
  const game::fight::FightVariant v = game::fight::Dormitory();
  world.SetBuildScenes(game::autoplay::HeadlessBuildList(
      {{v.name, [v](eng::Scene& scene) { game::fight::BuildFightScene(scene, v); }}}));
  world.LoadSceneNow(0);
  // Lets the start-up splash pass before a level is asked for.
  world.Advance(6.0f, kFrame);
  const auto shot = [&](const std::string& name) {
    const std::string path = (out / (name + ".png")).string();
    if (!render->GetRenderer().SaveScreenshot(path))
      std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::printf("%s\n", path.c_str());
  };
  game::GameManager::Instance()->LoadLevel();
  // Waits at most 5 s; running out is no error here, only a level manager that is absent ends the
  // program.
  for (float t = 0; t < 5.0f && !In(game::GameState::PREPARATION); t += kFrame) world.Frame(kFrame);
  auto* level = game::NTFManager::Instance();
  if (!level) return 1;
  world.Advance(0.5f, kFrame);
  shot("fight_powerups");
  // The bot plays: the power-up, then the hunt with the stick.
  game::autoplay::FightStrategy strategy;
  game::autoplay::AutoplayInput input;
  strategy.Begin(level);
  // 3.5 s of game time, the bot acting before each frame so that the frame sees its input.
  for (float t = 0; t < 3.5f; t += kFrame) {
    strategy.Play(level, input);
    world.Frame(kFrame);
  }
  shot("fight_midfight");
  // Calls the handler itself instead of tapping; with no snap the last picture shows the fight
  // going on.
  if (game::NTFSnap* snap = level->NtfSnap()) snap->OnClick();
  world.Advance(1.25f, kFrame);
  shot("fight_snap");
  // The store is a local of main, so the global pointer to it is cleared before it goes.
  eng::Preferences::Install(nullptr);
  return 0;
}
