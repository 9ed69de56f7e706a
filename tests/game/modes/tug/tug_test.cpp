// Tug of war: the zone test, the difficulty cycle, falls and their bonuses, the freeze, the clock's end
// and its extra time, the position screen, and the bot playing a whole level.
#include <gtest/gtest.h>

#include <algorithm>

#include "../level_session.h"
#include "autoplay/autoplay_input.h"
#include "autoplay/tug_strategy.h"
#include "characters/camera_follow.h"
#include "characters/ragdoll_controller.h"
#include "content/tug/tug_scenes.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator.h"
#include "eng/anim/humanoid_rig.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "modes/tug/character_tug.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "modes/tug/tug_freeze.h"
#include "modes/tug/ui_choose_position.h"
#include "modes/tug/ui_force_bar.h"
#include "modes/tug/weight_adjustor.h"

namespace game::test {
namespace {

TEST(TugZone, EdgesAreOutsideAndTheSlackShiftsThem) {
  struct Case {
    float marker;
    bool safe;
  };
  // Zone at x 100, 200 wide: safe strictly between 85 and 285.
  for (const Case& c : {Case{84.0f, false}, Case{85.0f, false}, Case{85.01f, true}, Case{200.0f, true},
                        Case{284.99f, true}, Case{285.0f, false}, Case{300.0f, false}}) {
    EXPECT_EQ(IsMarkerInZone(c.marker, 100.0f, 200.0f), c.safe) << c.marker;
  }
}

TEST(TugBot, TapsBelowItsAimAndNeverOverTheTop) {
  using G = autoplay::TugStrategy::Glimpse;
  // Zone left 100 (safe from 85), 200 wide; aim at the middle (185); a tap adds 30.
  EXPECT_TRUE(autoplay::TugStrategy::WantsTap(G{0, 120, 100, 200}, 0.5f, 30.0f));
  EXPECT_FALSE(autoplay::TugStrategy::WantsTap(G{0, 190, 100, 200}, 0.5f, 30.0f));
  // A narrow zone: a tap that would carry the marker well past its top waits.
  EXPECT_FALSE(autoplay::TugStrategy::WantsTap(G{0, 80, 100, 20}, 0.9f, 60.0f));
  EXPECT_FALSE(autoplay::TugStrategy::WantsTap(G{0, 80, 100, 0}, 0.5f, 30.0f));
}

class TugSession : public LevelSession {
 protected:
  void SetUp() override {
    seed_ = 7;
    OpenWith({LevelScene(tug::CourtyardTug(), tug::BuildTugScene)});
    // The splash fades off the lobby: taps reach the game after it.
    Run(5.0f);
  }

  /// Loads the level and closes the start-of-game advert over it.
  LevelModeTugManager* Prepare() {
    EnterPreparationPastAdvert(0.1f);
    return LevelModeTugManager::Instance();
  }
  /// Declines the position offer and taps the field as a person would.
  LevelModeTugManager* Pull() {
    LevelModeTugManager* level = Prepare();
    if (!level) return nullptr;
    level->uiChoosePosition->OnClickBtnNoThanks();
    TapField();
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
    return level;
  }
  void TapField() {
    input_.TapAt(0.42f, 0.4f);
    Run(0.1f);
  }
  /// Slides the rope by `dz` and lets the edge volumes see it.
  void SlideRope(LevelModeTugManager& level, float dz) {
    eng::Transform* rope = level.transParentTug.Get();
    rope->SetPosition(rope->Position() + eng::Vec3(0, 0, dz));
    Run(0.1f);
  }
  /// Keeps the marker out of the zone (the fill emptied) so the player's team does not pull.
  static void EmptyBar(LevelModeTugManager& level) {
    level.uiforceBar->SetForceBarPlayer(-1.0f);
    level.forcePlayer = 0.0f;
  }

  autoplay::AutoplayInput input_;
};

TEST_F(TugSession, RatioCyclesDownToAFifthAndBackToFull) {
  LevelModeTugManager* level = Prepare();
  ASSERT_NE(level, nullptr);
  std::vector<float> seen;
  float ratio = 1.0f;
  for (int i = 0; i < 9; ++i) {
    ratio = level->NextRatio(ratio);
    seen.push_back(ratio);
  }
  const std::vector<float> expected{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 1.0f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TugSession, PositionScreenBlocksTheStartAndMovesThePlayerToTheBackForFree) {
  LevelModeTugManager* level = Prepare();
  ASSERT_NE(level, nullptr);
  UiChoosePosition* offer = level->uiChoosePosition.Get();
  ASSERT_TRUE(offer->IsShow());
  EXPECT_FALSE(offer->NeedToWatchAds());
  // First game: the player is member 2.
  EXPECT_TRUE(level->ListMineCharacter[LevelModeTugManager::kFirstGameMember]->IsPlayer());
  TapField();
  Run(0.3f);
  EXPECT_TRUE(In(GameState::PREPARATION)) << "a tap on the field while the screen is open started the game";

  ASSERT_TRUE(input_.TapButton(offer->btnAccept.Get()));
  Run(0.1f);
  EXPECT_FALSE(level->ListMineCharacter[9]->IsPlayer()) << "the move waits 0.2 s";
  Run(0.3f);
  EXPECT_FALSE(offer->IsShow());
  EXPECT_TRUE(level->ListMineCharacter[9]->IsPlayer());
  EXPECT_FALSE(level->ListMineCharacter[2]->IsPlayer());
  EXPECT_EQ(level->PlayerTug(), level->ListMineCharacter[9].Get());
  EXPECT_TRUE(level->ListMineCharacter[9]->ObjIndicator->ActiveSelf());
  EXPECT_NEAR(level->transCamFollow->Position().z, level->ListMineCharacter[3]->GetTransform()->Position().z,
              1e-3f);
  EXPECT_TRUE(level->txtTapToTug->ActiveSelf());
  TapField();
  EXPECT_TRUE(RunUntil(GameState::IN_GAME, 0.5f));
}

TEST_F(TugSession, FallsDropContestantsAndSpeedTheOtherSide) {
  LevelModeTugManager* level = Pull();
  ASSERT_NE(level, nullptr);
  const tug::TugVariant v = tug::CourtyardTug();
  // The rope carries the front opponent to its edge.
  CharacterTug* front = level->ListCharacterCompetitor[0].Get();
  SlideRope(*level, v.edgeDistance + 0.3f);
  ASSERT_TRUE(front->HasFallen());
  EXPECT_EQ(front->GetTransform()->Parent(), nullptr);
  EXPECT_TRUE(front->GetObject()->GetComponentInChildren<RagdollController>()->Active());
  EXPECT_EQ(level->countCompetitor, v.opponents - 1);
  EXPECT_FLOAT_EQ(level->speedBonusPlayer, 1.25f);
  EXPECT_FLOAT_EQ(level->speedBonusCompetitor, 1.0f);

  // Back the other way: the player's front member (not the player, who is member 2) goes over.
  CharacterTug* mine = level->ListMineCharacter[0].Get();
  ASSERT_FALSE(mine->IsPlayer());
  SlideRope(*level, -2.0f * (v.edgeDistance + 0.3f));
  EXPECT_TRUE(mine->HasFallen());
  EXPECT_EQ(level->countMineCharacter, v.teamSize - 1);
  EXPECT_FLOAT_EQ(level->speedBonusCompetitor, 1.2f);
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
}

TEST_F(TugSession, ThePlayersFallLosesOnceAndLaterFallsChangeNothing) {
  LevelModeTugManager* level = Pull();
  ASSERT_NE(level, nullptr);
  const tug::TugVariant v = tug::CourtyardTug();
  // Member 2 (the player) reaches the edge after members 0 and 1.
  CharacterTug* player = level->PlayerTug();
  ASSERT_EQ(player, level->ListMineCharacter[LevelModeTugManager::kFirstGameMember].Get());
  SlideRope(*level, -(v.edgeDistance + 2.0f * v.spacing + 0.3f));
  ASSERT_TRUE(player->HasFallen());
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  const int opponents = level->countCompetitor;
  const float bonus = level->speedBonusPlayer;
  level->RemovePlayer(level->ListCharacterCompetitor[0].Get());
  EXPECT_EQ(level->countCompetitor, opponents);
  EXPECT_EQ(level->speedBonusPlayer, bonus);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.0f));
  EXPECT_NEAR(level->RopeZ(), -LevelModeTugManager::kEndRopeZ, 0.01f);
  EXPECT_EQ(PlayerDataManager::GetDiffGameTug(), 0);
}

TEST_F(TugSession, AFrozenTeamNeverGainsRopeAndTheRopeAtZeroLosesAtTheEnd) {
  LevelModeTugManager* level = Pull();
  ASSERT_NE(level, nullptr);
  TugFreeze* freeze = level->tugFreeze.Get();
  ASSERT_FALSE(freeze->NeedToWatchAds());
  ASSERT_TRUE(input_.TapButton(freeze->GetObject()->GetComponent<eng::Button>()));
  Run(0.1f);
  ASSERT_TRUE(level->IsFrozen);
  for (CharacterTug* c : level->Competitors()) EXPECT_TRUE(c->IsFrozen());
  EXPECT_TRUE(level->uiforceBar->RectObjTarget()->GetTransform()->GetChild(0)->GetObject()->ActiveSelf());

  EmptyBar(*level);
  eng::Transform* rope = level->transParentTug.Get();
  rope->SetLocalPosition({0, 0, 0});
  Run(3.0f);
  EXPECT_FALSE(level->IsSafe());
  EXPECT_EQ(level->RopeZ(), 0.0f);

  level->SetGameCountDownTime(0.2f);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.0f));
  EXPECT_EQ(level->Result(), LevelResult::Lose);
}

TEST_F(TugSession, ExtraTimeAddsTwentyFiveSecondsAndTheAlarmsSoundAgain) {
  LevelModeTugManager* level = Pull();
  ASSERT_NE(level, nullptr);
  EmptyBar(*level);
  level->IsFrozen = true;  // the rope stays put while the clock runs
  level->SetGameCountDownTime(9.6f);
  Run(0.2f);
  EXPECT_TRUE(level->Clock().IsFasterAlarmPlayed());
  const float before = level->GameCountDownTime();
  ASSERT_TRUE(input_.TapButton(level->btnTime.Get()));
  Run(kFrame * 3);
  EXPECT_NEAR(level->GameCountDownTime(), before + LevelModeTugManager::kExtraSeconds, 0.2f);
  EXPECT_FALSE(level->Clock().IsFasterAlarmPlayed());
  EXPECT_FALSE(level->btnTime->Interactable());
  EXPECT_EQ(level->btnTime->GetObject()->GetComponent<eng::RectTransform>()->AnchoredPosition().x,
            LevelModeTugManager::kOffScreenX);
  // Down below 20 s and 10 s again: both alarms come back.
  Run(level->GameCountDownTime() - 19.5f);
  EXPECT_TRUE(level->Clock().IsFastAlarmPlayed());
  Run(10.0f);
  EXPECT_TRUE(level->Clock().IsFasterAlarmPlayed());
}

TEST_F(TugSession, AHeavingTeamLeansBackFromTheOpponents) {
  LevelModeTugManager* level = Pull();
  ASSERT_NE(level, nullptr);
  Run(1.0f);
  // The player's team stands on the +z side and pulls that way: heads behind the hips, hips behind the
  // heels (seen along the rope), whatever moment of the heave.
  for (int member : {1, 2}) {
    SCOPED_TRACE(member);
    eng::Animator* animator = level->ListMineCharacter[static_cast<size_t>(member)]
                                  ->GetObject()
                                  ->GetComponentInChildren<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    const auto z = [animator](eng::Bone bone) {
      const eng::Transform* t = animator->GetTransform()->Find(eng::BonePath(bone));
      return t ? t->Position().z : 0.0f;
    };
    for (int i = 0; i < 4; ++i) {
      Run(0.17f);
      const float heel = std::min(z(eng::Bone::FootL), z(eng::Bone::FootR));
      EXPECT_GT(z(eng::Bone::Hips), heel + 0.15f) << "hips behind the front heel";
      EXPECT_GT(z(eng::Bone::Head), z(eng::Bone::Hips) + 0.2f) << "shoulders thrown back";
    }
  }
}

TEST_F(TugSession, TheLegsLayerWeighsOnlyWhileAFigureRuns) {
  LevelModeTugManager* level = Pull();
  ASSERT_NE(level, nullptr);
  eng::Animator* animator = level->ListMineCharacter[1]->GetObject()->GetComponentInChildren<eng::Animator>();
  ASSERT_NE(animator, nullptr);
  const int legs = animator->GetLayerIndex("Legs");
  ASSERT_EQ(legs, 1);
  EXPECT_EQ(animator->GetLayerWeight(legs), 0.0f) << "pulling on the rope, the legs are the heave's";
  animator->SetBool("Run", true);
  Run(0.3f);
  EXPECT_EQ(animator->GetLayerWeight(legs), 1.0f);
  animator->SetBool("Run", false);
  Run(0.3f);
  EXPECT_EQ(animator->GetLayerWeight(legs), 0.0f);

  // On a layer that is not its leg layer the hook does the opposite.
  WeightAdjustor other;  // the leg layer is 2 by default
  for (const bool running : {true, false}) {
    animator->SetBool("Run", running);
    other.OnStateUpdate(*animator, eng::AnimatorStateInfo{}, legs);
    EXPECT_EQ(animator->GetLayerWeight(legs), running ? 0.0f : 1.0f);
  }
}

TEST_F(TugSession, TheBotPlaysAWholeLevelThroughThePointer) {
  LevelModeTugManager* level = Prepare();
  ASSERT_NE(level, nullptr);
  autoplay::TugStrategy bot;
  PlayBot(bot, level, input_);
  ASSERT_TRUE(In(GameState::END_GAME));
  // It took the free place at the back.
  if (CharacterTug* player = level->PlayerTug()) {
    EXPECT_EQ(player->GetObject()->Name(), "Mine9");
  }
  if (level->Result() == LevelResult::Win) {
    EXPECT_EQ(PlayerDataManager::GetDiffGameTug(), 1);
    EXPECT_NEAR(PlayerDataManager::GetRatioDiffGameTug(), 0.9f, 1e-5f);
  }
}

}  // namespace
}  // namespace game::test
