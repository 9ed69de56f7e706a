// A whole headless game around one bridge hall: the game controller, the UI root and the lobby, then the
// glass level, driven through the shared game states.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "autoplay/headless_session.h"
#include "content/glass/glass_scenes.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/glass_stepping_preparation_action.h"

namespace game::test {

class GlassSession : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  static glass::GlassVariant SmallHall(int bots = 3) {
    glass::GlassVariant v = glass::NightHall();
    v.name = "Glass_Test";
    v.botCount = bots;
    return v;
  }

  void SetUp() override { Open(SmallHall()); }
  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  void Open(const glass::GlassVariant& variant, uint32_t seed = 5) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(seed);
    autoplay::InstallHeadlessSystems(*world_, false);
    glass::GlassVariant v = variant;
    world_->SetBuildScenes(autoplay::HeadlessBuildList(
        {{v.name, [v](eng::Scene& scene) { glass::BuildGlassScene(scene, v); }}}));
    world_->LoadSceneNow(0);
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  }

  GameManager& Gm() { return *GameManager::Instance(); }
  bool In(GameState s) {
    const FSMState* current = Gm().GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  bool RunUntil(GameState s, float limit) {
    for (float t = 0; t < limit && !In(s); t += kFrame) world_->Frame(kFrame);
    return In(s);
  }
  /// Loads the level and waits in preparation.
  GlassSteppingManager* Load() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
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

  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
};

}  // namespace game::test
