// Writes PNGs of the night-time fight for review: the power-up choice, the dark dormitory mid-fight
// with the autoplay bot hunting, and the snap with the guards shooting. Usage: fight_preview <folder>
#include <cstdio>
#include <filesystem>

#include "autoplay/autoplay_input.h"
#include "autoplay/fight_strategy.h"
#include "content/fight/fight_scenes.h"
#include "eng/core/log.h"
#include "game_preview.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_snap.h"

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-fight";
  std::filesystem::create_directories(out);
  auto window = game::test::GamePreview::OpenWindow("fight");
  if (!window) return 1;
  eng::Log::SetLevel(eng::LogLevel::Error);
  const game::fight::FightVariant v = game::fight::Dormitory();
  game::test::GamePreview p(
      out, *window, {{v.name, [v](eng::Scene& scene) { game::fight::BuildFightScene(scene, v); }}}, 6);
  if (!p.Ready()) return 1;
  game::GameManager::Instance()->LoadLevel();
  if (!p.RunUntil(game::GameState::PREPARATION, 5.0f)) return 1;
  auto* level = game::NTFManager::Instance();
  p.World().Advance(0.5f, game::test::GamePreview::kFrame);
  p.Shot("fight_powerups");
  // The bot plays: the power-up, then the hunt with the stick.
  game::autoplay::FightStrategy strategy;
  game::autoplay::AutoplayInput input;
  strategy.Begin(level);
  for (float t = 0; t < 3.5f; t += game::test::GamePreview::kFrame) {
    strategy.Play(level, input);
    p.World().Frame(game::test::GamePreview::kFrame);
  }
  p.Shot("fight_midfight");
  if (game::NTFSnap* snap = level->NtfSnap()) snap->OnClick();
  p.World().Advance(1.25f, game::test::GamePreview::kFrame);
  p.Shot("fight_snap");
  return 0;
}
