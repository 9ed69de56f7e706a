// Tug of war headless (null renderer): each level's load from PLAY to playable, and the per-frame cost
// of the pull with 20 contestants on the rope while the autoplay bot taps (median, p99, worst).
#include <cstdio>
#include <string>
#include <vector>

#include "../level_bench.h"
#include "autoplay/autoplay_input.h"
#include "autoplay/tug_strategy.h"
#include "content/tug/tug_scenes.h"
#include "modes/tug/level_mode_tug_manager.h"

int main() {
  using game::GameState;
  using game::bench::LevelBench;
  int failures = 0;
  for (const game::tug::TugVariant& v : {game::tug::CourtyardTug(), game::tug::TowerTug()}) {
    LevelBench bench({{v.name, [v](eng::Scene& s) { game::tug::BuildTugScene(s, v); }}});
    if (!bench.PrintLoadTimes(v.name)) ++failures;
    game::LevelModeTugManager* level = game::LevelModeTugManager::Instance();
    if (!level) return 1;
    const size_t contestants = level->MineCharacters().size() + level->Competitors().size();
    game::autoplay::TugStrategy bot;
    game::autoplay::AutoplayInput input;
    bench.PlayPreparation(bot, level, input);
    std::vector<double> ms;
    while (bench.In(GameState::IN_GAME) && level->Result() == game::LevelResult::NotDecided &&
           ms.size() < 60 * 60) {
      bot.Play(level, input);
      ms.push_back(bench.TimedFrame());
    }
    game::bench::PrintFrames(v.name + ", the pull with " + std::to_string(contestants) + " contestants", ms);
  }
  return failures == 0 ? 0 : 1;
}
