// Start-up figures: process start to the lobby state headless, and (with --window) to the first frame.
#include <fmt/format.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/game_boot.h"
#include "content/game_systems.h"
#include "eng/app/application.h"
#include "eng/core/time.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"

namespace {

// Boots the game once and reads one running clock at three points: after the main scene is built,
// after the first step, and when the lobby state is seen. With --window, the window and GL
// renderer are made before the first reading. The exit code is 0 only if the lobby was reached.
bool InLobby() {
  game::GameManager* gm = game::GameManager::Instance();
  const game::FSMState* state = gm ? gm->GameStateController().CurrentState() : nullptr;
  return state && state->GetId() == static_cast<int>(game::GameState::LOBBY);
}

}  // namespace

int main(int argc, char** argv) {
  const bool windowed = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  const auto dir = std::filesystem::temp_directory_path() / "recess-startup-bench";
  // Clears what an earlier run left in the data directory, so that repeated runs start from the
  // same empty state.
  std::filesystem::remove_all(dir);
  eng::AppOptions options;
  options.headless = !windowed;
  options.dataDir = dir.string();
  options.logLevel = eng::LogLevel::Error;
  // Declared before the application so that it is destroyed after it: the GL renderer handed to
  // the systems is created on this window.
  std::unique_ptr<eng::Window> window;
  game::GameSystemsOptions systems;
  if (windowed) {
    auto w = eng::Window::Create();
    if (!w) {
      fmt::print("no window: {}\n", w.ErrorText());
      return 1;
    }
    window = std::move(w).Value();
    systems.renderer = std::move(eng::Renderer::CreateGl(*window)).Value();
    systems.audio.backend = eng::AudioBackend::Device;
  }
  systems.unseen = !windowed;
  eng::Application app(options,
                       [&](eng::World& world) { game::InstallGameSystems(world, std::move(systems)); });
  game::BootOptions boot;
  boot.headless = !windowed;
  game::BootGame(app.GetWorld(), boot);
  const double booted = eng::Time::RealtimeSinceStartup();
  app.Step(1.0f / 60.0f);
  const double firstFrame = eng::Time::RealtimeSinceStartup();
  int frames = 1;
  // The state is tested before stepping, so a lobby reached in the first frame leaves the count at
  // 1. The cap of 600 steps of 1/60 s is 10 s of game time.
  while (!InLobby() && frames < 600) {
    app.Step(1.0f / 60.0f);
    ++frames;
  }
  const double lobby = eng::Time::RealtimeSinceStartup();
  // Asked now: the game manager is gone once the application shuts down.
  const bool reached = InLobby();
  fmt::print(
      "{}: main scene built at {:.1f} ms, first frame done at {:.1f} ms, lobby state at {:.1f} ms ({} "
      "frames)\n",
      windowed ? "windowed" : "headless", booted * 1000, firstFrame * 1000, lobby * 1000, frames);
  app.Shutdown();
  std::filesystem::remove_all(dir);
  if (!reached) fmt::print("the lobby was not reached in {} frames\n", frames);
  return reached ? 0 : 1;
}
