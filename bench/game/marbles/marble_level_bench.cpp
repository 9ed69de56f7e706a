// Marbles headless (null renderer): each yard's load from PLAY to playable, the per-frame cost of a
// level the autoplay bot plays through the pointer, and the frames while ten thrown marbles roll among
// the yard's lying ones.
#include <cstdio>
#include <string>
#include <vector>

#include "../level_bench.h"
#include "autoplay/autoplay_input.h"
#include "autoplay/marble_strategy.h"
#include "content/marbles/marble_scenes.h"
#include "modes/marbles/level_marble_manager.h"
#include "modes/marbles/marble.h"

namespace {

using game::GameState;
using game::bench::kFrame;
using game::bench::LevelBench;

game::LevelMarbleManager* Load(LevelBench& bench, const std::string& name, int& failures) {
  const double cold = bench.LoadToPlayable();
  bench.BackToLobby();
  const double load = bench.LoadToPlayable();
  std::printf("%s: PLAY to playable %.1f ms (first load of the run %.1f ms)\n", name.c_str(), load, cold);
  if (load < 0.0) ++failures;
  return game::LevelMarbleManager::Instance();
}

}  // namespace

int main() {
  int failures = 0;
  for (const game::marbles::MarbleVariant& v : {game::marbles::MarbleYard(), game::marbles::MarbleAlley()}) {
    LevelBench bench({{v.name, [v](eng::Scene& s) { game::marbles::BuildMarbleScene(s, v); }}});
    game::LevelMarbleManager* level = Load(bench, v.name, failures);
    if (!level) return 1;

    // Play: the bot flicks every marble and the level decides.
    game::autoplay::MarbleStrategy bot;
    game::autoplay::AutoplayInput input;
    bot.Begin(level);
    std::vector<double> ms;
    while ((bench.In(GameState::PREPARATION) || bench.In(GameState::IN_GAME)) && ms.size() < 90 * 60) {
      bot.Play(level, input);
      ms.push_back(bench.TimedFrame());
    }
    game::bench::PrintFrames(v.name + ", play (" + std::to_string(level->listMarbleThrow.size()) + " throws)",
                             ms);

    // Ten marbles thrown at once, fanned out towards the circle and the lying marbles.
    bench.BackToLobby();
    level = Load(bench, v.name, failures);
    if (!level) return 1;
    constexpr int kRolling = 10;
    level->currentNumberMarble = kRolling;
    level->indexMarble = 0;
    level->listIdMarblesSelected.assign(kRolling, 0);
    for (int i = 0; i < kRolling; ++i) {
      const float fan = (static_cast<float>(i) - (kRolling - 1) * 0.5f) * 0.12f;
      level->ThrowMarble({fan, 0.0f, 1.6f + 0.05f * static_cast<float>(i % 3)});
    }
    ms.clear();
    for (int f = 0; f < 150; ++f) ms.push_back(bench.TimedFrame());
    game::bench::PrintFrames(v.name + ", " + std::to_string(kRolling) + " rolling + " +
                                 std::to_string(level->ListMarbleInScenes.size()) + " lying marbles (2.5 s)",
                             ms);
  }
  return failures == 0 ? 0 : 1;
}
