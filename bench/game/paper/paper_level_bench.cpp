// Paper hit headless (null renderer): each level's load from PLAY to playable, and the per-frame cost
// of play (aiming, the power bar, throws, slaps and walks) while the autoplay bot taps.
#include <cstdio>
#include <string>
#include <vector>

#include "../level_bench.h"
#include "autoplay/autoplay_input.h"
#include "autoplay/paper_strategy.h"
#include "content/paper/paper_scenes.h"
#include "modes/paper/level_paper_hit_controller.h"

int main() {
  using game::GameState;
  using game::bench::LevelBench;
  int failures = 0;
  for (const game::paper::PaperVariant& v : {game::paper::YardPaper(), game::paper::EveningPaper()}) {
    LevelBench bench({{v.name, [v](eng::Scene& s) { game::paper::BuildPaperScene(s, v); }}});
    if (!bench.PrintLoadTimes(v.name)) ++failures;
    game::LevelPaperHitController* level = game::LevelPaperHitController::Instance();
    if (!level) return 1;
    game::autoplay::PaperStrategy bot;
    game::autoplay::AutoplayInput input;
    bench.PlayPreparation(bot, level, input);
    std::vector<double> ms;
    while (bench.In(GameState::IN_GAME) && ms.size() < 60 * 60) {
      bot.Play(level, input);
      ms.push_back(bench.TimedFrame());
    }
    game::bench::PrintFrames(v.name + ", play with " + std::to_string(level->soldiers.size()) + " guards",
                             ms);
  }
  return failures == 0 ? 0 : 1;
}
