// A whole headless game around one dormitory: the game controller, the UI root and the lobby, then the
// fight, driven through the shared game states.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "autoplay/headless_session.h"
#include "content/fight/fight_scenes.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/fight/ntf_manager.h"

namespace game::test {

class FightSession : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  static fight::FightVariant SmallRoom(int bots = 4) {
    fight::FightVariant v = fight::Dormitory();
    v.name = "Fight_Test";
    v.botCount = bots;
    return v;
  }

  void SetUp() override { Open(SmallRoom()); }
  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  void Open(const fight::FightVariant& variant, uint32_t seed = 5) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(seed);
    autoplay::InstallHeadlessSystems(*world_, false);
    fight::FightVariant v = variant;
    world_->SetBuildScenes(autoplay::HeadlessBuildList(
        {{v.name, [v](eng::Scene& scene) { fight::BuildFightScene(scene, v); }}}));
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
  NTFManager* Load() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
    return NTFManager::Instance();
  }
  /// Loads the level and starts the fight as the first stick move would.
  NTFManager* Play() {
    NTFManager* level = Load();
    Gm().StartCurrentLevel();
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
    return level;
  }

  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
};

}  // namespace game::test
