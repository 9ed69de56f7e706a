// A whole headless game around a small red-light field: the game controller, the UI root and the
// lobby, then the level, driven through the shared game states.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "autoplay/headless_session.h"
#include "content/redlight/red_light_scenes.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/redlight/rlgl_manager.h"

namespace game::test {

class RedLightSession : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// A short field with a handful of bots.
  static redlight::RedLightVariant SmallField(int bots = 6) {
    redlight::RedLightVariant v = redlight::PlainField();
    v.name = "RedLight_Test";
    v.botCount = bots;
    v.length = 30.0f;
    v.gameTime = 45.0f;
    return v;
  }

  void SetUp() override { Open(SmallField()); }
  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  void Open(const redlight::RedLightVariant& variant) {
    redlight::RedLightVariant v = variant;
    OpenWith({{v.name, [v](eng::Scene& scene) { redlight::BuildRedLightScene(scene, v); }}});
  }
  /// The game with `levels` after the main scene and the lobby, placed by `constraint`, started until
  /// it is in `arrival` (the lobby, unless the saved day opens a level at once).
  void OpenWith(std::vector<eng::SceneDef> levels,
                LevelConstraint constraint = LevelConstraint({2, 2, 2, 2, 2, 2, 2, 2}),
                GameState arrival = GameState::LOBBY) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(5);
    autoplay::InstallHeadlessSystems(*world_, drawn_);
    world_->SetBuildScenes(autoplay::HeadlessBuildList(std::move(levels), std::move(constraint)));
    world_->LoadSceneNow(0);
    ASSERT_TRUE(RunUntil(arrival, 3.0f));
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
  /// Frames until `done` holds; false after `limit` seconds.
  template <typename Pred>
  bool FramesUntil(Pred done, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      world_->Frame(kFrame);
    }
    return done();
  }
  /// Loads the level and starts play as the first touch of the stick would.
  RLGLManager* Play() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
    Gm().StartCurrentLevel();
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
    return RLGLManager::Instance();
  }

  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
  /// Whether the next Open installs the (null) renderer, drawing every frame.
  bool drawn_ = false;
};

}  // namespace game::test
