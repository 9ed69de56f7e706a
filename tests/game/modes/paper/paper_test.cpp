// Paper hit: the aiming window and the power zone at their edges, the stored difficulty steps, a throw
// from the player's side to its flip or its shot, the forced throws after time-out, the slap help, a
// guard hit twice, and the bot.
#include <gtest/gtest.h>

#include "../level_session.h"
#include "autoplay/autoplay_input.h"
#include "autoplay/paper_strategy.h"
#include "content/paper/paper_scenes.h"
#include "data/player_data_manager.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "modes/paper/character_paper_hit.h"
#include "modes/paper/force_bar_paper.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "modes/paper/paper_red.h"
#include "modes/paper/paper_slap.h"
#include "modes/paper/soldier_paper.h"

namespace game::test {
namespace {

// Checks the paper throwing game first through its two range tests alone, then as a whole level
// played by taps. A throw takes two taps: the first fixes the aiming point, the second the power
// marker, and both must be in range. A good throw flips the paper, fells the guard and leads to
// the next one, while a miss gets the player shot. The session fixture puts the point and the
// marker in place just before each tap, so the outcome does not hang on when the tap comes.
// Difficulty is stored between rounds and steps with each success.
TEST(PaperWindow, InclusiveAtExactlyTwoHundredOnEitherAxis) {
  struct Case {
    eng::Vec2 p;
    bool inside;
  };
  // Each axis is tested by itself, so the window is a square: (-200, 200) lies about 283 from the
  // centre and is still inside.
  for (const Case& c : {Case{{200, 0}, true}, Case{{0, -200}, true}, Case{{-200, 200}, true},
                        Case{{200.01f, 0}, false}, Case{{0, -200.5f}, false}, Case{{0, 0}, true}}) {
    EXPECT_EQ(IsPointInWindow(c.p, 200.0f), c.inside) << c.p.x << "," << c.p.y;
  }
}

TEST(PaperPower, ZoneEdgesCountAndBeyondTheWidthDoesNot) {
  struct Case {
    float marker;
    bool enough;
  };
  // Zone at 100, 198 wide.
  for (const Case& c : {Case{100.0f, true}, Case{298.0f, true}, Case{99.9f, false}, Case{298.1f, false}}) {
    // The zone is measured from its left edge, not its middle: 100 + 198 = 298 still counts, and
    // 298.1 does not.
    EXPECT_EQ(IsPowerInZone(c.marker, 100.0f, 198.0f), c.enough) << c.marker;
  }
}

class PaperSession : public LevelSession {
 protected:
  void SetUp() override {
    seed_ = 11;
    OpenWith({LevelScene(paper::YardPaper(), paper::BuildPaperScene)});
    // The splash screen takes touches until it has gone, so taps have to wait for it.
    Run(5.0f);
  }
  void Tap() {
    input_.TapAt(0.3f, 0.25f);
    // Three frames let the game act on the tap before the caller looks at its state.
    Run(0.05f);
  }
  // The advert pauses the game, so it is closed before the tap that starts play. Callers check the
  // returned pointer for null.
  LevelPaperHitController* Play() {
    EnterPreparationPastAdvert(0.1f);
    Tap();
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 2.0f));
    return LevelPaperHitController::Instance();
  }
  /// Aims with the point held at `point`, then taps the power with the marker at `marker`.
  void Throw(LevelPaperHitController& level, eng::Vec2 point, float marker) {
    ASSERT_EQ(level.CurrentIngameState, IngameState::TAP_REGION_SAFE);
    // A running tween would move the point away again before the tap reads it.
    eng::KillTweensOf(level.rectPointToHit.Get());
    level.rectPointToHit->SetAnchoredPosition(point);
    Tap();
    ASSERT_EQ(level.CurrentIngameState, IngameState::TAP_POWER);
    ForceBarPaper* bar = level.uiForebarPlayer.Get();
    // These calls move the marker by a share of the bar: a full step down brings it to the low end
    // from anywhere, then marker / bound brings it to the wanted place.
    bar->SetForceBar(-1.0f);
    bar->SetForceBar(marker / bar->bound);
    // The sweep must go up, because the marker is set a frame early and has to travel towards its
    // target, not away from it.
    bar->isUp = true;
    // The marker moves on while the tap goes in: aim it a frame's sweep early.
    bar->SetForceBar(-kFrame);
    Tap();
  }
  // Callers must make at least one of the two parts miss, since a win fails the first check.
  void ExpectShot(LevelPaperHitController& level, eng::Vec2 point, bool powerInZone) {
    const ForceBarPaper* bar = level.uiForebarPlayer.Get();
    // Picks the end of the bar away from the zone: a zone starting at 350 gives 5, one starting at
    // 100 gives bound - 5.
    const float outside = bar->ZoneX() > 300.0f ? 5.0f : bar->bound - 5.0f;
    Throw(level, point, powerInZone ? ZoneMiddle(level) : outside);
    EXPECT_FALSE(level.IsWin());
    // The aim and the power are judged separately, so each losing test can show which half failed.
    EXPECT_EQ(level.isHitSucceed, IsPointInWindow(point, LevelPaperHitController::kWindow));
    EXPECT_EQ(level.isPowerSucceed, powerInZone);
    ASSERT_TRUE(RunUntil(GameState::END_GAME, 6.0f));
    EXPECT_EQ(level.Result(), LevelResult::Lose);
    EXPECT_TRUE(level.paperCharacter->IsDead());
    // A lost throw leaves the guard standing and the paper unturned.
    EXPECT_FALSE(level.soldiers[0]->HasFallen());
    const PaperRed* red = level.ListObjPaperReds[0]->GetComponent<PaperRed>();
    EXPECT_FALSE(red->IsFlipped());
  }
  // The middle leaves the widest margin for the marker's drift: a zone at 100 that is 198 wide
  // gives 199.
  float ZoneMiddle(LevelPaperHitController& level) {
    const ForceBarPaper* bar = level.uiForebarPlayer.Get();
    return bar->ZoneX() + bar->sizeAreSafe * 0.5f;
  }

  autoplay::AutoplayInput input_;
};

TEST_F(PaperSession, AGoodThrowFlipsThePaperSlapsTheGuardAndStepsTheDifficulty) {
  LevelPaperHitController* level = Play();
  ASSERT_NE(level, nullptr);
  // The point sits exactly on the window's edge, which still counts.
  Throw(*level, {200.0f, 0.0f}, ZoneMiddle(*level));
  EXPECT_TRUE(level->IsWin());
  PaperRed* red = level->ListObjPaperReds[0]->GetComponent<PaperRed>();
  SoldierPaper* guard = level->soldiers[0].Get();
  // The index moves on before the guard is down, so his fall gets its own wait below.
  ASSERT_TRUE(FramesUntil([&] { return level->CurrentIndexSoldier != 0; }, 6.0f));
  EXPECT_TRUE(red->IsFlipped());
  EXPECT_NEAR(PlayerDataManager::GetTimeMovePointPaperHit(), 0.45f, 1e-6f);
  EXPECT_NEAR(PlayerDataManager::GetRatioDiffGamePaperHit(), 0.9f, 1e-6f);
  ASSERT_TRUE(FramesUntil([&] { return guard->HasFallen(); }, 2.0f));
  // On to the next guard: aiming again.
  ASSERT_TRUE(FramesUntil([&] { return level->CurrentIngameState == IngameState::TAP_REGION_SAFE; }, 6.0f));
  EXPECT_EQ(level->CurrentIndexSoldier, 1);
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
}

TEST_F(PaperSession, HittingTheWindowButMissingTheZoneLosesToTheGuardsShot) {
  LevelPaperHitController* level = Play();
  ASSERT_NE(level, nullptr);
  // The point is on the edge and good, so only the power can cause the loss.
  ExpectShot(*level, {0.0f, 200.0f}, false);
}

TEST_F(PaperSession, MissingTheWindowButHittingTheZoneLosesToTheGuardsShot) {
  LevelPaperHitController* level = Play();
  ASSERT_NE(level, nullptr);
  // Half a unit outside the window with the power in mid-zone, so only the aim can cause the loss.
  ExpectShot(*level, {-200.5f, 0.0f}, true);
}

TEST_F(PaperSession, StoredDifficultyCyclesInSinglePrecision) {
  LevelPaperHitController* level = Play();
  ASSERT_NE(level, nullptr);
  // The point's leg: 0.30 - 0.05 lands just under 0.25 and starts over. The zone: 0.6 - 0.1 lands
  // just under 0.5, so full width comes back after 0.6.
  const std::vector<float> speeds{0.45f, 0.4f, 0.35f, 0.3f, 0.5f};
  const std::vector<float> ratios{0.9f, 0.8f, 0.7f, 0.6f, 1.0f};
  // Both cycles take five steps and start over together. In higher precision the last subtraction
  // could stay on or above its limit and add a sixth step.
  for (size_t i = 0; i < speeds.size(); ++i) {
    level->StepDifficulty();
    EXPECT_NEAR(PlayerDataManager::GetTimeMovePointPaperHit(), speeds[i], 1e-6f) << i;
    EXPECT_NEAR(PlayerDataManager::GetRatioDiffGamePaperHit(), ratios[i], 1e-5f) << i;
  }
  // Exact equality holds because starting over sets the full value, so rounding errors do not
  // build up from one cycle to the next.
  EXPECT_EQ(PlayerDataManager::GetRatioDiffGamePaperHit(), 1.0f);
  EXPECT_EQ(PlayerDataManager::GetTimeMovePointPaperHit(), 0.5f);
}

TEST_F(PaperSession, TimeOutThrowsForThePlayerAndBeatsEveryGuardAfter) {
  LevelPaperHitController* level = Play();
  ASSERT_NE(level, nullptr);
  // No tap follows: once the clock is out, the level makes the remaining throws itself, and the
  // long limit covers every guard's round.
  level->SetGameCountDownTime(0.1f);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 40.0f));
  EXPECT_TRUE(level->IsTimeUp());
  EXPECT_EQ(level->Result(), LevelResult::Win);
  for (const auto& guard : level->soldiers) EXPECT_TRUE(guard->HasFallen());
}

TEST_F(PaperSession, TheSlapHelpHitsTheFaceAndWalksStraightOn) {
  LevelPaperHitController* level = Play();
  ASSERT_NE(level, nullptr);
  auto* slap = level->paperSlapRectTransform->GetObject()->GetComponent<PaperSlap>();
  // The help has to be free here, so that the tap slaps at once with no advert first.
  ASSERT_FALSE(slap->NeedToWatchAds());
  Run(0.2f);
  ASSERT_TRUE(input_.TapButton(slap->GetObject()->GetComponent<eng::Button>()));
  Run(0.1f);
  EXPECT_TRUE(level->SkipSlap);
  EXPECT_TRUE(level->IsWin());
  // 0.8 s of camera, 1.5 s to the outcome, then straight on with no run to the guard.
  ASSERT_TRUE(FramesUntil([&] { return level->CurrentIndexSoldier != 0; }, 3.0f));
  // The skip lasts for one round only and is cleared by the time the next guard is up.
  EXPECT_FALSE(level->SkipSlap);
  // Being more than 1 short of `slapX` shows that the run to the guard was left out.
  EXPECT_LT(level->paperCharacter->GetTransform()->Position().x, level->slapX - 1.0f);
}

TEST_F(PaperSession, AGuardHitTwiceFallsOnce) {
  LevelPaperHitController* level = Play();
  ASSERT_NE(level, nullptr);
  SoldierPaper* guard = level->soldiers[1].Get();
  // The first hit reports true and the second false, so the return value tells whether the hit
  // took effect.
  EXPECT_TRUE(guard->Damage(nullptr, {1, 0, 0}, guard->GetTransform()->Position(), guard->GetTransform()));
  EXPECT_FALSE(guard->Damage(nullptr, {1, 0, 0}, guard->GetTransform()->Position(), guard->GetTransform()));
  EXPECT_EQ(guard->Falls(), 1);
}

TEST_F(PaperSession, TheBotPlaysAWholeLevelThroughThePointer) {
  // Loads without the usual starting tap, leaving that to the bot. Any decided result passes.
  Gm().LoadLevel();
  ASSERT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
  Run(0.1f);
  CloseAdverts();
  LevelPaperHitController* level = LevelPaperHitController::Instance();
  autoplay::PaperStrategy bot;
  PlayBot(bot, level, input_);
  ASSERT_TRUE(In(GameState::END_GAME));
  EXPECT_NE(level->Result(), LevelResult::NotDecided);
}

}  // namespace
}  // namespace game::test
