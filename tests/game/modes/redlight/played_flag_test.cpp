// A level played to its end, or left half way, marks its type as played: its first-play helpers cost
// a video from then on.
#include <gtest/gtest.h>

#include "data/player_data_manager.h"
#include "rlgl_session.h"

namespace game::test {
namespace {

class PlayedFlag : public RedLightSession {
 protected:
  void SetUp() override {
    redlight::RedLightVariant v = SmallField();
    OpenWith({{v.name, [v](eng::Scene& scene) { redlight::BuildRedLightScene(scene, v); }}},
             LevelConstraint({2, 2, 2, 2, 2, 2, 2, 2}));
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

TEST_F(PlayedFlag, WonOrLeftHalfWayTheTypeIsMarked) {
  for (const bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "won" : "left half way");
    world_.reset();
    store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
    SetUp();
    EXPECT_FALSE(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight));
    PlayOnce(finish);
    EXPECT_TRUE(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight));
    EXPECT_FALSE(PlayerDataManager::GetLevelAds(LevelType::Candy)) << "only the type played";
  }
}

}  // namespace
}  // namespace game::test
