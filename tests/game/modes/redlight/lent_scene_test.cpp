// A level type without a scene of its own plays the red-light field lent to it, and leaves its own stored
// first-play flag and variant counter as a fresh install has them.
#include <gtest/gtest.h>

#include "data/player_data_manager.h"
#include "rlgl_session.h"

namespace game::test {
namespace {

class LentScene : public RedLightSession {
 protected:
  void SetUp() override {
    redlight::RedLightVariant v = SmallField();
    // Candy has no scene: it borrows red light's.
    LevelConstraint constraint({2, 2, 2, 2, 2, 2, 2, 2});
    constraint.borrowed = {false, true};
    OpenWith({{v.name, [v](eng::Scene& scene) { redlight::BuildRedLightScene(scene, v); }}},
             std::move(constraint));
  }
  /// Plays the record's level to a win (or leaves it half way) and comes back to the lobby.
  void PlayOnce(bool finish) {
    RLGLManager* level = Play();
    ASSERT_NE(level, nullptr);
    if (finish) {
      level->EndGame(LevelResult::Win);
      ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.0f));
    }
    Gm().LoadLobby();
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  }
};

TEST_F(LentScene, LeavesTheBorrowingTypesFlagAndCounterUntouched) {
  for (const bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "won" : "left half way");
    world_.reset();
    store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
    SetUp();
    Gm().DataLevel().IncreaseLevel();  // day 2: candy
    ASSERT_EQ(Gm().DataLevel().LevelType(), LevelType::Candy);
    PlayOnce(finish);
    EXPECT_FALSE(PlayerDataManager::GetLevelAds(LevelType::Candy));
    EXPECT_EQ(Gm().DataLevel().Info(LevelType::Candy).currentLevel, 1);
    EXPECT_EQ(Gm().DataLevel().Info(LevelType::Candy).maxLevel, LevelTypeInfo(LevelType::Candy).maxLevel);
  }
  // A type playing its own scene is marked as played.
  world_.reset();
  store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  SetUp();
  PlayOnce(true);
  EXPECT_TRUE(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight));
}

}  // namespace
}  // namespace game::test
