// A whole headless game around one bridge hall: the game controller, the UI root and the lobby, then the
// glass level, driven through the shared game states.
#pragma once

#include <cstdint>

#include "../level_session.h"
#include "content/glass/glass_scenes.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/glass_stepping_preparation_action.h"

namespace game::test {

class GlassSession : public LevelSession {
 protected:
  static glass::GlassVariant SmallHall(int bots = 3) {
    glass::GlassVariant v = glass::NightHall();
    v.name = "Glass_Test";
    v.botCount = bots;
    return v;
  }

  void SetUp() override { Open(SmallHall()); }

  void Open(const glass::GlassVariant& variant, uint32_t seed = 5) {
    seed_ = seed;
    OpenWith({LevelScene(variant, glass::BuildGlassScene)});
  }

  /// Loads the level and waits in preparation.
  GlassSteppingManager* Load() {
    EnterPreparation();
    return GlassSteppingManager::Instance();
  }
  /// Loads the level, taps for the hint and waits until play starts.
  GlassSteppingManager* Play() {
    GlassSteppingManager* level = Load();
    if (!level) return nullptr;
    level->PreparationAction()->Ready();
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, level->GetGlassBridge()->GlowSeconds(0) + 1.0f));
    return level;
  }
};

}  // namespace game::test
