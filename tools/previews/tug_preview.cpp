// Renders the tug of war in a hidden 540x960 window and writes PNGs for review:
//   tug_preview <folder> [level]  ->  <level>_position.png (the position screen), <level>_pull.png
//   (mid-game with the force bar), <level>_side.png (the same moment close up from beside the player's
//   team), <level>_fall.png (an opponent going over the edge) and
//   <level>_lost.png (the player's team going over the edge when nobody taps, from the side)
// Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplay_input.h"
#include "autoplay/tug_strategy.h"
#include "characters/camera_follow.h"
#include "content/tug/tug_scenes.h"
#include "eng/core/log.h"
#include "eng/render/camera.h"
#include "game_preview.h"
#include "modes/tug/character_tug.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "modes/tug/ui_choose_position.h"

namespace {

using game::GameState;
using game::test::GamePreview;

game::LevelModeTugManager* Open(GamePreview& p) {
  game::GameManager::Instance()->LoadLevel();
  if (!p.RunUntil(GameState::PREPARATION, 5.0f)) return nullptr;
  p.World().Advance(0.6f, GamePreview::kFrame);
  return game::LevelModeTugManager::Instance();
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-tug";
  std::filesystem::create_directories(out);
  auto window = GamePreview::OpenWindow("tug");
  if (!window) return 1;
  eng::Log::SetLevel(eng::LogLevel::Error);
  const std::string only = argc > 2 ? argv[2] : "";
  for (const game::tug::TugVariant& v : {game::tug::CourtyardTug(), game::tug::TowerTug()}) {
    if (!only.empty() && v.name != only) continue;
    const eng::SceneDef scene{v.name, [v](eng::Scene& s) { game::tug::BuildTugScene(s, v); }};
    {
      GamePreview p(out, *window, {scene});
      if (!p.Ready()) return 1;
      game::LevelModeTugManager* level = Open(p);
      if (!level) return 1;
      p.Shot(v.name + "_position");
      // The bot plays: a few seconds into the pull, then the first opponent over the edge.
      game::autoplay::TugStrategy strategy;
      game::autoplay::AutoplayInput input;
      strategy.Begin(level);
      p.RunWhile(
          [&] {
            strategy.Play(level, input);
            return !p.In(GameState::IN_GAME) || level->Clock().Seconds() > v.gameTime - 5.0f;
          },
          20.0f);
      p.Shot(v.name + "_pull");
      // The same moment from beside the player's team, close up: how the heave reads.
      if (eng::Camera* camera = eng::Camera::Main(); camera && !level->ListMineCharacter.empty()) {
        game::CameraFollow* rig = level->cameFollow.Get();
        if (rig) rig->SetEnabled(false);
        const eng::Vec3 at = level->ListMineCharacter[2]->GetTransform()->Position();
        camera->GetTransform()->SetPosition(at + eng::Vec3(5.5f, 1.4f, 0.0f));
        camera->GetTransform()->LookAt(at + eng::Vec3(0.0f, 0.9f, 0.0f));
        p.World().Advance(0.02f, GamePreview::kFrame);
        p.Shot(v.name + "_side");
        if (rig) rig->SetEnabled(true);
      }
      const size_t opponents = level->Competitors().size();
      p.RunWhile(
          [&] {
            strategy.Play(level, input);
            return level->Competitors().size() == opponents &&
                   level->Result() == game::LevelResult::NotDecided;
          },
          40.0f);
      p.World().Advance(0.45f, GamePreview::kFrame);
      p.Shot(v.name + "_fall");
    }
    {
      GamePreview p(out, *window, {scene});
      game::LevelModeTugManager* level = Open(p);
      if (!level) return 1;
      if (game::UiChoosePosition* offer = level->uiChoosePosition.Get()) offer->OnClickBtnNoThanks();
      p.World().Advance(0.3f, GamePreview::kFrame);
      game::GameManager::Instance()->StartCurrentLevel();
      // Nobody taps: the rope goes the opponents' way until the player's team goes over the edge.
      p.RunWhile([&] { return level->Result() == game::LevelResult::NotDecided; }, 40.0f);
      p.World().Advance(0.9f, GamePreview::kFrame);
      // From the side of the gap (the tug camera stays where it was once the game is lost).
      if (eng::Camera* camera = eng::Camera::Main()) {
        camera->GetTransform()->SetPosition({13.0f, 4.0f, 4.0f});
        camera->GetTransform()->LookAt({0.0f, -3.0f, 1.0f});
      }
      p.World().Advance(0.05f, GamePreview::kFrame);
      p.Shot(v.name + "_lost");
    }
  }
  return 0;
}
