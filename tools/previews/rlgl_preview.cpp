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
#include "game_preview.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace {

constexpr float kFrame = game::test::GamePreview::kFrame;

}  // namespace

// Each field gets its own GamePreview inside the loop, so the ending forced on one field can't
// carry over into the next. A missing window, a preview that isn't ready or a field that doesn't
// reach PREPARATION ends the program with 1. A win or lose screen that doesn't come up in time
// only costs its picture.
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
  // The order matters: the first entry is played to the win picture and the second to the lose
  // picture, picked by position further down.
  const game::redlight::RedLightVariant fields[] = {
      game::redlight::PlainField(), game::redlight::ObstacleField(), game::redlight::MineField()};
  const std::string only = argc > 2 ? argv[2] : "";
  for (const auto& v : fields) {
    // A name that matches no field skips them all, so the run writes nothing and still returns 0.
    if (!only.empty() && v.name != only) continue;
    game::test::GamePreview p(
        out, *window.Value(),
        {{v.name, [v](eng::Scene& scene) { game::redlight::BuildRedLightScene(scene, v); }}});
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
    // Stops at the second red light, at an early result or at the 40 second limit. The _red
    // picture is taken in all three cases.
    p.RunWhile(
        [&] {
          strategy.Play(level, input);
          if (level->Result() != game::LevelResult::NotDecided) {
            std::fprintf(stderr, "%s: the player's run ended (%s) before the second red light\n",
                         v.name.c_str(), level->Result() == game::LevelResult::Win ? "won" : "lost");
            return false;
          }
          const bool red = level->Action()->IsRedLight();
          // Counts only the change to red, so a light that stays red for many frames adds one.
          // Readings of red, red, green, red give 1, 1, 1, 2, and the run stops on the last.
          if (red && !wasRed) ++reds;
          wasRed = red;
          return reds < 2;
        },
        40.0f);
    p.World().Advance(0.35f, kFrame);
    p.Shot(v.name + "_red");
    // Compares addresses, so v has to stay a reference into fields; a copy would match neither
    // branch.
    if (&v == &fields[0]) {
      game::RLGLPlayer* player = level->Player();
      // Placing the player 1.5 units beyond the finish line in z leaves it to the level to notice
      // the win, so the picture shows the game's own ending.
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
