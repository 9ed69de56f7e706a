// A whole game in a hidden 540 x 960 window for the preview programs: the main scene, the UI root and
// the lobby around the given level scenes, drawn with the GL renderer, with pictures on demand.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/headless_session.h"
#include "content/game_systems.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"

namespace game::test {

// Runs the game on a world of its own, which moves only when a caller steps it. The constructor
// installs an in-memory preference store, seeds the random numbers, attaches the renderer and
// plays past the splash; if no renderer can be made it stops early, so Ready() must be checked
// before anything else is used. Callers then step frames until a state or condition holds and take
// pictures in between. The window is borrowed and has to outlive the object.
class GamePreview {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  GamePreview(const std::filesystem::path& out, eng::Window& window, std::vector<eng::SceneDef> levels,
              uint64_t seed = 3)
      : out_(out) {
    // Done before any scene loads, so that game code reading preferences finds this empty store
    // rather than one left by an earlier run.
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(seed);
    auto renderer = eng::Renderer::CreateGl(window, {.msaaSamples = 4});
    if (!renderer) {
      std::fprintf(stderr, "no renderer: %s\n", renderer.ErrorText().c_str());
      return;
    }
    InstallGameSystems(world_, {.renderer = std::move(renderer).Value()});
    render_ = eng::RenderSystem::Current();
    render_->SetPresent(false);
    world_.SetBuildScenes(autoplay::HeadlessBuildList(std::move(levels)));
    world_.LoadSceneNow(0);
    // Past the splash, into the lobby.
    world_.Advance(6.0f, kFrame);
  }
  ~GamePreview() { eng::Preferences::Install(nullptr); }
  GamePreview(const GamePreview&) = delete;
  GamePreview& operator=(const GamePreview&) = delete;

  bool Ready() const { return render_ != nullptr; }
  bool In(GameState s) {
    const FSMState* current = GameManager::Instance()->GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  // Gives up after limit seconds of game time, about 300 frames for 5.0. The state is checked
  // again at the end, so a change on the last frame still counts.
  bool RunUntil(GameState s, float limit) {
    for (float t = 0; t < limit && !In(s); t += kFrame) world_.Frame(kFrame);
    return In(s);
  }
  // The condition is tested before each frame, so nothing runs if it is false at the start.
  // Running out of time is not reported; a caller that cares must test again.
  template <typename Pred>
  void RunWhile(Pred keepGoing, float limit) {
    for (float t = 0; t < limit && keepGoing(); t += kFrame) world_.Frame(kFrame);
  }
  void Shot(const std::string& name) {
    const std::string path = (out_ / (name + ".png")).string();
    if (!render_->GetRenderer().SaveScreenshot(path))
      std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::printf("%s\n", path.c_str());
  }
  eng::World& World() { return world_; }
  eng::KeyValueStore& Store() { return store_; }

  /// Opens the hidden window; null (reported) without a display.
  static std::unique_ptr<eng::Window> OpenWindow(const char* title) {
    auto window =
        eng::Window::Create({.title = title, .width = 540, .height = 960, .vsync = false, .hidden = true});
    if (!window) {
      std::fprintf(stderr, "no display: %s\n", window.ErrorText().c_str());
      return nullptr;
    }
    return std::move(window).Value();
  }

 private:
  std::filesystem::path out_;
  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  // Declared after store_, so the world is torn down while the store still exists.
  eng::World world_;
  eng::RenderSystem* render_ = nullptr;
};

}  // namespace game::test
