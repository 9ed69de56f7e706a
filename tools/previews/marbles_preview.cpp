// Renders the marble level in a hidden 540x960 window and writes PNGs for review:
//   marbles_preview <folder> [LEVEL]  ->  marbles_aim.png (the finger mid-flick), marbles_rolling.png
//   (a thrown marble rolling, the strip grayed), marbles_win.png (the win pose), marbles_lose.png (the
//   guard's shot); LEVEL is Marble_Yard (default) or Marble_Alley.
// The autoplay bot flicks for the win; the loss rolls three marbles short. Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplay_input.h"
#include "autoplay/marble_strategy.h"
#include "content/marbles/marble_scenes.h"
#include "eng/core/log.h"
#include "eng/render/camera.h"
#include "eng/render/window.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "game_preview.h"
#include "modes/marbles/level_marble_manager.h"

namespace {

constexpr float kFrame = game::test::GamePreview::kFrame;

game::marbles::MarbleVariant Variant(const std::string& name) {
  return name == "Marble_Alley" ? game::marbles::MarbleAlley() : game::marbles::MarbleYard();
}

bool PlayOne(const std::filesystem::path& out, eng::Window& window, const std::string& name, bool win,
             uint64_t seed) {
  using game::GameState;
  const game::marbles::MarbleVariant v = Variant(name);
  game::test::GamePreview p(
      out, window, {{v.name, [v](eng::Scene& scene) { game::marbles::BuildMarbleScene(scene, v); }}}, seed);
  if (!p.Ready()) return false;
  game::GameManager::Instance()->LoadLevel();
  p.RunUntil(GameState::PREPARATION, 5.0f);
  p.World().Advance(0.6f, kFrame);
  game::LevelMarbleManager* level = game::LevelMarbleManager::Instance();
  if (!level) return false;
  if (!win) {
    // Three short flicks that stop well before the circle, through the pointer.
    game::autoplay::AutoplayInput input;
    for (int i = 0; i < 3; ++i) {
      p.World().Advance(0.5f, kFrame);
      const eng::Vec3 at = eng::Camera::Main()->WorldToScreenPoint(level->transPosStart->Position());
      input.Press({at.x, at.y + 30.0f});
      p.World().Advance(2 * kFrame, kFrame);
      input.MoveTo({at.x + 6.0f * static_cast<float>(i - 1), at.y});
      p.World().Advance(2 * kFrame, kFrame);
      input.Release();
      p.World().Advance(2 * kFrame, kFrame);
    }
    p.World().Advance(4.7f, kFrame);
    p.Shot("marbles_lose");
    return true;
  }
  game::autoplay::MarbleStrategy bot;
  game::autoplay::AutoplayInput input;
  bot.Begin(level);
  const auto play = [&](auto keepGoing, float limit) {
    p.RunWhile(
        [&] {
          bot.Play(level, input);
          return keepGoing();
        },
        limit);
  };
  // Half-way through a flick (the free extra marbles are a tap, not a flick).
  play([&] { return !input.PointerDown(); }, 12.0f);
  for (int i = 0; i < 5; ++i) play([] { return true; }, kFrame);
  p.Shot("marbles_aim");
  // A third of a second after a throw.
  const size_t thrown = level->listMarbleThrow.size();
  play([&] { return level->listMarbleThrow.size() == thrown; }, 5.0f);
  play([] { return true; }, 0.3f);
  p.Shot("marbles_rolling");
  play([&] { return level->Result() == game::LevelResult::NotDecided; }, 40.0f);
  p.World().Advance(0.7f, kFrame);
  p.Shot(level->Result() == game::LevelResult::Win ? "marbles_win" : "marbles_win_not");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-marbles";
  const std::string level = argc > 2 ? argv[2] : "Marble_Yard";
  std::filesystem::create_directories(out);
  auto window = game::test::GamePreview::OpenWindow("marbles");
  if (!window) return 1;
  eng::Log::SetLevel(eng::LogLevel::Error);
  if (!PlayOne(out, *window, level, true, 3)) return 1;
  if (!PlayOne(out, *window, level, false, 4)) return 1;
  return 0;
}
