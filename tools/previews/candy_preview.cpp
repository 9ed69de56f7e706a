// Renders the candy level in a hidden 540x960 window and writes PNGs for review:
//   candy_preview <folder>  ->  candy_choose.png (the tins), candy_cutting.png (half traced, loose pieces
//   falling), candy_falling.png (a batch of forty cracked at once, in the air), candy_win.png (the candy
//   on the character's head), candy_lose.png (the guard's shot)
// The autoplay bot does the tapping and tracing. Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplay_input.h"
#include "autoplay/candy_strategy.h"
#include "content/candy/candy_scenes.h"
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
#include "modes/candy/candy.h"
#include "modes/candy/candy_level_manager.h"

namespace {

constexpr float kFrame = game::test::GamePreview::kFrame;

// Plays a level from the box choice: half traced, then decided one way or the other.
bool PlayOne(const std::filesystem::path& out, eng::Window& window, bool win, uint64_t seed) {
  using game::GameState;
  const game::candy::CandyVariant v = game::candy::CandyTable();
  game::test::GamePreview p(
      out, window, {{v.name, [v](eng::Scene& scene) { game::candy::BuildCandyScene(scene, v); }}}, seed);
  if (!p.Ready()) return false;
  game::autoplay::CandyStrategy bot;
  game::autoplay::AutoplayInput input;
  const auto play = [&](auto keepGoing, float limit) {
    p.RunWhile(
        [&] {
          if (auto* level = game::CandyLevelManager::Instance()) bot.Play(level, input);
          return keepGoing();
        },
        limit);
  };
  game::GameManager::Instance()->LoadLevel();
  p.RunUntil(GameState::PREPARATION, 5.0f);
  p.World().Advance(0.6f, kFrame);
  bot.Begin(game::CandyLevelManager::Instance());
  if (win) p.Shot("candy_choose");
  game::CandyLevelManager* level = game::CandyLevelManager::Instance();
  play([&] { return !level->PickedCandy(); }, 5.0f);
  game::Candy* candy = level->PickedCandy();
  if (!candy) return false;
  const int start = 180;
  play([&] { return candy->IntactOutside() == 0 || candy->IntactOutside() > start / 2; }, 40.0f);
  if (win) {
    p.Shot("candy_cutting");
    // A batch cracking at once, caught in the air a few frames later.
    int batch = 40;
    for (const auto& ref : candy->candyPieces) {
      game::CandyPiece* piece = ref.Get();
      if (batch > 0 && piece && !piece->IsCracked() && !piece->IsInside()) {
        piece->Crack();
        --batch;
      }
    }
    p.World().Advance(0.12f, kFrame);
    p.Shot("candy_falling");
  }
  for (const auto& ref : candy->candyPieces) {
    game::CandyPiece* piece = ref.Get();
    if (piece && !piece->IsCracked() && piece->IsInside() != win) {
      piece->Crack();
      if (!win) break;
    }
  }
  // The win: the pose with the candy on the head, just before the end screen comes up.
  p.World().Advance(win ? 0.78f : 2.45f, kFrame);
  p.Shot(win ? "candy_win" : "candy_lose");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-candy";
  std::filesystem::create_directories(out);
  auto window = game::test::GamePreview::OpenWindow("candy");
  if (!window) return 1;
  eng::Log::SetLevel(eng::LogLevel::Error);
  if (!PlayOne(out, *window, true, 3)) return 1;
  if (!PlayOne(out, *window, false, 4)) return 1;
  return 0;
}
