// Candy headless (null renderer): each level's load from PLAY to playable, the per-frame cost while the
// autoplay bot traces the shape (median, p99, worst), and the frame with the finger held on the candy (the
// needle's and the cutting rays) while 300 loose pieces fall.
#include <cstdio>
#include <string>
#include <vector>

#include "../level_bench.h"
#include "autoplay/autoplay_input.h"
#include "autoplay/candy_strategy.h"
#include "content/candy/candy_scenes.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/render/camera.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_in_game_action.h"
#include "modes/candy/candy_level_manager.h"
#include "modes/candy/candy_piece.h"

namespace {

using game::GameState;
using game::bench::LevelBench;

// Frames of the bot tracing until the level is decided (at most a minute of game time).
std::vector<double> Cutting(LevelBench& bench, game::CandyLevelManager* level) {
  game::autoplay::CandyStrategy bot;
  game::autoplay::AutoplayInput input;
  bot.Begin(level);
  std::vector<double> ms;
  for (float t = 0; t < 60.0f && level->Result() == game::LevelResult::NotDecided; t += game::bench::kFrame) {
    bot.Play(level, input);
    const bool cutting =
        bench.In(GameState::IN_GAME) && level->InGameAction() && level->InGameAction()->IsDoneSettingUp();
    if (cutting) {
      ms.push_back(bench.TimedFrame());
    } else {
      bench.World().Frame(game::bench::kFrame);
    }
  }
  input.Release();
  return ms;
}

// Loose pieces the falling frame is timed with.
constexpr size_t kLoose = 300;

// The timed frames: the finger rests beside the candy, off every intact piece, so both rays run and
// nothing more cracks. Kept out of line so a profiler can collect just these frames
// (valgrind --tool=callgrind --toggle-collect='*HoldFinger*').
[[gnu::noinline]] void HoldFinger(LevelBench& bench, game::CandyLevelManager* level, const eng::Vec3& candy,
                                  std::vector<double>& ms) {
  game::autoplay::AutoplayInput input;
  eng::Camera* camera = eng::Camera::Main();
  const eng::Vec3 beside = candy + eng::Vec3(0.3f, 0.0f, 0.0f);
  const eng::Vec3 screen = camera ? camera->WorldToScreenPoint(beside) : eng::Vec3(270.0f, 480.0f, 1.0f);
  input.Press({screen.x, screen.y});
  for (int f = 0; f < 120 && level->Result() == game::LevelResult::NotDecided; ++f)
    ms.push_back(bench.TimedFrame());
  input.Release();
}

// Picks a tin, waits for the cutting to start and cracks kLoose pieces at once: every outside piece of
// the picked candy but one (the most the game's rules let fall from it without ending the level), and
// the rest from a second copy of the drawn shape at the same place in the same tin, cracked through the
// same piece API (the level reads only the picked candy's flags). Then times the frames with the finger held
// beside the candy for two seconds while they fall, so both rays run each frame. Returns the loose count.
size_t Falling(LevelBench& bench, game::CandyLevelManager* level, std::vector<double>& ms) {
  game::autoplay::CandyStrategy bot;
  game::autoplay::AutoplayInput input;
  bot.Begin(level);
  for (float t = 0; t < 10.0f && !level->PickedCandy(); t += game::bench::kFrame) {
    bot.Play(level, input);
    bench.World().Frame(game::bench::kFrame);
  }
  game::CandyInGameAction* play = level->InGameAction();
  for (float t = 0; t < 10.0f && !(play && play->IsDoneSettingUp()); t += game::bench::kFrame) {
    bench.World().Frame(game::bench::kFrame);
    play = level->InGameAction();
  }
  game::Candy* candy = level->PickedCandy();
  const game::CandyTemplate* drawn = level->DrawnTemplate();
  if (!candy || !drawn || !drawn->candy || !play || !play->IsDoneSettingUp()) return 0;
  std::vector<game::CandyPiece*> loose;
  for (const auto& ref : candy->candyPieces)
    if (game::CandyPiece* p = ref.Get(); p && !p->IsInside()) loose.push_back(p);
  if (loose.size() < 2) return 0;
  loose.pop_back();
  eng::Transform* at = candy->GetTransform();
  eng::Object* spare = eng::Instantiate(*drawn->candy, at->Parent() ? at->Parent()->GetObject() : nullptr);
  if (!spare) return 0;
  spare->GetTransform()->SetLocalPosition(at->LocalPosition());
  spare->GetTransform()->SetLocalRotation(at->LocalRotation());
  spare->GetTransform()->SetLocalScale(at->LocalScale());
  // The copy's other pieces leave, so the intact candy in the tin is the picked one at its last piece.
  std::vector<game::CandyPiece*> unused;
  if (game::Candy* second = spare->GetComponent<game::Candy>()) {
    for (const auto& ref : second->candyPieces) {
      if (game::CandyPiece* p = ref.Get()) (loose.size() < kLoose ? loose : unused).push_back(p);
    }
  }
  for (game::CandyPiece* p : unused) p->GetObject()->SetActive(false);
  for (game::CandyPiece* p : loose) p->Crack();
  if (level->Result() != game::LevelResult::NotDecided) return 0;
  HoldFinger(bench, level, at->Position(), ms);
  return loose.size();
}

}  // namespace

int main() {
  int failures = 0;
  for (const game::candy::CandyVariant& v : {game::candy::CandyTable(), game::candy::CandyQuick()}) {
    const auto build = [v](eng::Scene& s) { game::candy::BuildCandyScene(s, v); };
    LevelBench bench({{v.name, build}});
    // The first load of a run also builds the slabs, meshes and clips; the second is a day's load.
    const double cold = bench.LoadToPlayable();
    bench.BackToLobby();
    const double load = bench.LoadToPlayable();
    std::printf("%s: PLAY to playable %.1f ms (first load of the run %.1f ms)\n", v.name.c_str(), load, cold);
    if (load < 0.0) ++failures;
    game::CandyLevelManager* level = game::CandyLevelManager::Instance();
    if (!level) return 1;
    std::vector<double> ms = Cutting(bench, level);
    game::bench::PrintFrames(v.name + ", cutting with the bot", ms);

    bench.BackToLobby();
    if (bench.LoadToPlayable() < 0.0 || !(level = game::CandyLevelManager::Instance())) return 1;
    std::vector<double> falling;
    const size_t loose = Falling(bench, level, falling);
    game::bench::PrintFrames(v.name + ", finger held while " + std::to_string(loose) + " loose pieces fall",
                             falling);
    if (loose != kLoose) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
