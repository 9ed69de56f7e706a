// Renders the red-light fields in a hidden 540x960 window and writes PNGs for review:
//   rlgl_preview <folder> [field]  ->  <field>_start.png and <field>_red.png for each field (or the one
//   named), win.png (plain field), lose.png (obstacle field)
// Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplay_input.h"
#include "autoplay/headless_session.h"
#include "autoplay/red_light_strategy.h"
#include "content/game_systems.h"
#include "content/redlight/red_light_scenes.h"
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
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Preview {
 public:
  Preview(const std::filesystem::path& out, eng::Window& window, const game::redlight::RedLightVariant& v)
      : out_(out) {
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(3);
    auto renderer = eng::Renderer::CreateGl(window, {.msaaSamples = 4});
    if (!renderer) {
      std::fprintf(stderr, "no renderer: %s\n", renderer.ErrorText().c_str());
      return;
    }
    game::InstallGameSystems(world_, {.renderer = std::move(renderer).Value()});
    render_ = eng::RenderSystem::Current();
    render_->SetPresent(false);
    world_.SetBuildScenes(game::autoplay::HeadlessBuildList(
        {{v.name, [v](eng::Scene& scene) { game::redlight::BuildRedLightScene(scene, v); }}}));
    world_.LoadSceneNow(0);
    // Past the splash, into the lobby.
    world_.Advance(6.0f, kFrame);
  }
  ~Preview() { eng::Preferences::Install(nullptr); }

  bool Ready() const { return render_ != nullptr; }
  bool In(game::GameState s) {
    const game::FSMState* current = game::GameManager::Instance()->GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  bool RunUntil(game::GameState s, float limit) {
    for (float t = 0; t < limit && !In(s); t += kFrame) world_.Frame(kFrame);
    return In(s);
  }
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

 private:
  std::filesystem::path out_;
  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::World world_;
  eng::RenderSystem* render_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-rlgl";
  std::filesystem::create_directories(out);
  auto window =
      eng::Window::Create({.title = "rlgl", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "no display: %s\n", window.ErrorText().c_str());
    return 1;
  }
  eng::Log::SetLevel(eng::LogLevel::Error);
  using game::GameState;
  const game::redlight::RedLightVariant fields[] = {
      game::redlight::PlainField(), game::redlight::ObstacleField(), game::redlight::MineField()};
  const std::string only = argc > 2 ? argv[2] : "";
  for (const auto& v : fields) {
    if (!only.empty() && v.name != only) continue;
    Preview p(out, *window.Value(), v);
    if (!p.Ready()) return 1;
    game::GameManager::Instance()->LoadLevel();
    if (!p.RunUntil(GameState::PREPARATION, 5.0f)) return 1;
    p.World().Advance(0.5f, kFrame);
    p.Shot(v.name + "_start");
    game::RLGLManager* level = game::RLGLManager::Instance();
    // The player plays along (the autoplay strategy) into the second red light: the crowd has
    // spread out and the doll is looking.
    game::autoplay::RedLightStrategy strategy;
    game::autoplay::AutoplayInput input;
    strategy.Begin(level);
    int reds = 0;
    bool wasRed = false;
    p.RunWhile(
        [&] {
          strategy.Play(level, input);
          if (level->Result() != game::LevelResult::NotDecided) {
            std::fprintf(stderr, "%s: the player's run ended (%s) before the second red light\n",
                         v.name.c_str(), level->Result() == game::LevelResult::Win ? "won" : "lost");
            return false;
          }
          const bool red = level->Action()->IsRedLight();
          if (red && !wasRed) ++reds;
          wasRed = red;
          return reds < 2;
        },
        40.0f);
    p.World().Advance(0.35f, kFrame);
    p.Shot(v.name + "_red");
    if (&v == &fields[0]) {
      game::RLGLPlayer* player = level->Player();
      if (player) player->GetTransform()->SetPosition({0, 0.1f, level->FinishLineZ() + 1.5f});
      if (p.RunUntil(GameState::END_GAME, 3.0f)) {
        p.World().Advance(1.8f, kFrame);
        p.Shot("win");
      }
    } else if (&v == &fields[1]) {
      if (game::RLGLPlayer* player = level->Player()) player->Die();
      if (p.RunUntil(GameState::END_GAME, 3.0f)) {
        p.World().Advance(4.5f, kFrame);
        p.Shot("lose");
      }
    }
  }
  return 0;
}
