// Renders paper hit in a hidden 540x960 window and writes PNGs for review:
//   paper_preview <folder>  ->  paper_aim.png (the point in its window), paper_power.png (the power bar
//   and its zone), paper_flip.png (a good throw turning the red paper over) and paper_shot.png (a bad
//   throw: the guard's shot)
// Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/paper/paper_scenes.h"
#include "eng/core/log.h"
#include "eng/input/input_system.h"
#include "eng/input/scripted_input.h"
#include "eng/ui/rect_transform.h"
#include "game_preview.h"
#include "modes/paper/character_paper_hit.h"
#include "modes/paper/force_bar_paper.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "modes/paper/paper_red.h"

namespace {

using game::GameState;
using game::test::GamePreview;

void Tap(GamePreview& p) {
  eng::InputSystem::Get()->UseScripted().Tap({160.0f, 240.0f});
  p.World().Advance(0.05f, GamePreview::kFrame);
}

game::LevelPaperHitController* Open(GamePreview& p) {
  game::GameManager::Instance()->LoadLevel();
  if (!p.RunUntil(GameState::PREPARATION, 5.0f)) return nullptr;
  p.World().Advance(3.0f, GamePreview::kFrame);
  Tap(p);
  if (!p.RunUntil(GameState::IN_GAME, 3.0f)) return nullptr;
  return game::LevelPaperHitController::Instance();
}

// Aims with the point held at `point`, then taps the power with the marker at `marker`.
void Throw(GamePreview& p, game::LevelPaperHitController& level, eng::Vec2 point, float marker) {
  eng::KillTweensOf(level.rectPointToHit.Get());
  level.rectPointToHit->SetAnchoredPosition(point);
  Tap(p);
  game::ForceBarPaper* bar = level.uiForebarPlayer.Get();
  bar->SetForceBar(-1.0f);
  bar->SetForceBar(marker / bar->bound - GamePreview::kFrame);
  bar->isUp = true;
  Tap(p);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-paper";
  std::filesystem::create_directories(out);
  auto window = GamePreview::OpenWindow("paper");
  if (!window) return 1;
  eng::Log::SetLevel(eng::LogLevel::Error);
  const game::paper::PaperVariant v = game::paper::YardPaper();
  const eng::SceneDef scene{v.name, [v](eng::Scene& s) { game::paper::BuildPaperScene(s, v); }};
  {
    GamePreview p(out, *window, {scene});
    if (!p.Ready()) return 1;
    game::LevelPaperHitController* level = Open(p);
    if (!level) return 1;
    p.World().Advance(0.6f, GamePreview::kFrame);
    p.Shot("paper_aim");
    // Into the power tap: the bar sweeping over its zone.
    eng::KillTweensOf(level->rectPointToHit.Get());
    level->rectPointToHit->SetAnchoredPosition({60.0f, 0.0f});
    Tap(p);
    p.World().Advance(0.35f, GamePreview::kFrame);
    p.Shot("paper_power");
    game::ForceBarPaper* bar = level->uiForebarPlayer.Get();
    bar->SetForceBar(-1.0f);
    bar->SetForceBar((bar->ZoneX() + bar->sizeAreSafe * 0.5f) / bar->bound - GamePreview::kFrame);
    bar->isUp = true;
    Tap(p);
    p.RunWhile([&] { return !level->ListObjPaperReds[0]->GetComponent<game::PaperRed>()->IsCollision(); },
               4.0f);
    p.World().Advance(0.45f, GamePreview::kFrame);
    p.Shot("paper_flip");
  }
  {
    GamePreview p(out, *window, {scene});
    game::LevelPaperHitController* level = Open(p);
    if (!level) return 1;
    p.World().Advance(0.3f, GamePreview::kFrame);
    Throw(p, *level, {320.0f, 0.0f}, 5.0f);
    p.RunWhile([&] { return !level->paperCharacter->IsDead(); }, 6.0f);
    p.World().Advance(0.25f, GamePreview::kFrame);
    p.Shot("paper_shot");
  }
  return 0;
}
