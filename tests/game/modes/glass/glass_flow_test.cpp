// The glass level in the game's flow: rows and clock from the stored progress, jumping, falling through
// a weakened panel, the bots' releases and choices, the time-out, the dance after it, and the revive.
#include "modes/glass/glass_stepping_manager.h"

#include <gtest/gtest.h>

#include "autoplay/glass_strategy.h"
#include "data/player_data_manager.h"
#include "eng/core/transform.h"
#include "glass_session.h"
#include "modes/glass/glass.h"
#include "modes/glass/glass_stepping_in_game_action.h"
#include "modes/glass/gs_bot.h"
#include "modes/glass/gs_player.h"
#include "modes/glass/weakened_glass.h"

namespace game::test {
namespace {

// Plays the glass bridge level in a headless world and checks its state after set spans of
// simulated time. A test gets the level from Load, which stops in preparation, or from Play, which
// also taps for the hint and waits until play runs. Presses then go straight to the player object,
// and the world steps in fixed frames, so every delay checked here is game time. The hall opens
// without bots; the one test that needs them opens it again. A level pointer is fetched anew after
// each load, as the progress test does after its visit to the lobby.
class GlassLevel : public GlassSession {
 protected:
  // Alone on the bridge unless a test brings bots: nobody pushes the player by chance.
  void SetUp() override { Open(SmallHall(0)); }
  PlayerDataManager& Data() { return *Gm().playerDataManager.Get(); }
  /// Makes the player jump onto row `NextGlassIndex` on the tempered (or weakened) side and waits for
  /// the landing.
  void JumpSafely(GlassSteppingManager* level, bool tempered = true) {
    GSPlayer* p = level->GSPlayerRef();
    const GlassBridge* b = level->GetGlassBridge();
    // Side 1 means the tempered panel is on the left. The comparison with `tempered` turns the
    // choice over: with side 0, a safe jump gives false (right) and an unsafe one gives true
    // (left, the weakened panel).
    const bool left = (b->NormalGlassSide(p->NextGlassIndex()) == 1) == tempered;
    p->OnActionClicked(left);
    // Death ends the wait as well, since a player who falls through does not come to stand on the
    // panel. Reaching 3 s reports nothing, so callers check the outcome themselves.
    for (float t = 0; t < 3.0f && (p->IsJumping() || !p->IsMovedToPosition()) && !p->IsDead(); t += kFrame)
      world_->Frame(kFrame);
  }
};

TEST_F(GlassLevel, RowsAndClockGrowWithEveryWinAndWrapAfterTheTenth) {
  GlassSteppingManager* level = Load();
  EXPECT_EQ(level->GlassCount(), 5);
  EXPECT_FLOAT_EQ(level->LevelDuration(), 60.0f);
  EXPECT_EQ(level->GetGlassBridge()->GlassCount(), 5);
  // Five wins: 6, 7, 8, 9, 10; the sixth wraps to 6.
  int rows = 5;
  // The wrap leads to 6, one above the minimum, so 5 does not come back in this series.
  for (int expected : {6, 7, 8, 9, 10, 6}) {
    rows = GlassSteppingManager::NextGlassCount(rows, 5, 10);
    EXPECT_EQ(rows, expected);
  }
  // The stored count takes effect at the next load, hence the way through the lobby. Five more
  // rows bring the clock from 60 s to 85 s.
  Data().SetBridgeGlassCount(10);
  Gm().LoadLobby();
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  level = Load();
  EXPECT_EQ(level->GlassCount(), 10);
  EXPECT_FLOAT_EQ(level->LevelDuration(), 85.0f);
  // The win itself stores the next count: from ten rows it wraps to 6.
  level->EndGame(LevelResult::Win);
  EXPECT_EQ(Data().GetBridgeGlassCount(5), 6);
}

TEST_F(GlassLevel, TheFirstPressRunsToTheStartAndLandsOnThePressedSide) {
  GlassSteppingManager* level = Play();
  GSPlayer* player = level->GSPlayerRef();
  GlassBridge* bridge = level->GetGlassBridge();
  const bool left = bridge->NormalGlassSide(0) == 1;
  player->OnActionClicked(left);
  EXPECT_FALSE(player->ButtonsShown());
  // Times add up from the press: 0.65 s is just past the run, 0.95 s is past the turn, and 2.05 s
  // is after the landing.
  world_->Advance(0.65f, kFrame);
  const eng::Vec3 start = bridge->StartPosition()->Position();
  EXPECT_NEAR(player->GetTransform()->Position().z, start.z, 0.05f) << "0.6 s to the start spot";
  EXPECT_EQ(player->NextGlassIndex(), 0) << "still turning";
  world_->Advance(0.3f, kFrame);
  // The index moves on at take-off, not at landing, so from here it names the row after the one
  // being jumped to.
  EXPECT_EQ(player->NextGlassIndex(), 1) << "the turn ends after 0.8 s and the jump begins";
  world_->Advance(1.1f, kFrame);
  const eng::Vec3 c = bridge->GetGlass(0, left)->Center()->Position();
  EXPECT_NEAR(player->GetTransform()->Position().x, c.x, 0.05f);
  EXPECT_NEAR(player->GetTransform()->Position().z, c.z, 0.05f);
  EXPECT_FALSE(player->IsJumping());
  EXPECT_FALSE(player->IsDead());
  world_->Advance(0.2f, kFrame);
  EXPECT_TRUE(player->ButtonsShown()) << "the buttons come back once standing";
}

TEST_F(GlassLevel, LandingOnAWeakenedPanelShattersItAndTheFallLosesASecondLater) {
  GlassSteppingManager* level = Play();
  GSPlayer* player = level->GSPlayerRef();
  JumpSafely(level);
  ASSERT_EQ(player->NextGlassIndex(), 1);
  WeakenedGlass* weak = level->GetGlassBridge()->Weakened(1);
  ASSERT_FALSE(weak->IsBroken());
  JumpSafely(level, false);
  EXPECT_TRUE(player->IsDead());
  // The wait above ends at death, so the panel gets a moment to register the body before its state
  // is checked.
  world_->Advance(0.3f, kFrame);
  EXPECT_TRUE(weak->IsBroken()) << "the body's contact broke it";
  EXPECT_LT(player->GetTransform()->Position().y, -0.3f) << "falling through";
  // The result is fixed at once while the end comes later: 0.3 s after death the level still runs,
  // and at 1.1 s it has ended.
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  EXPECT_FALSE(level->IsGameEnded());
  world_->Advance(0.8f, kFrame);
  EXPECT_TRUE(level->IsGameEnded());
}

TEST_F(GlassLevel, BotsLeaveTwoSecondsApartAndNeverPickAVisiblyBrokenPanel) {
  // SetUp opened a hall without bots, so a fresh game replaces it with eight.
  Open(SmallHall(8));
  GlassSteppingManager* level = Play();
  GlassSteppingInGameAction* action = level->InGameAction();
  EXPECT_EQ(action->AllowedBotIndex(), 0);
  // Bot 0 goes at once, each further one 2 s after the one before.
  for (int released : {1, 2, 3}) {
    // The extra 0.05 s puts each check a little after a release, at about 2.05, 4.05 and 6.05 s,
    // so frame rounding cannot decide it.
    world_->Advance(released == 1 ? 2.05f : 2.0f, kFrame);
    EXPECT_EQ(action->AllowedBotIndex(), released);
  }

  GlassBridge* bridge = level->GetGlassBridge();
  bridge->Weakened(0)->Damage(nullptr, {}, {}, nullptr);
  const bool weakLeft = bridge->NormalGlassSide(0) == 0;
  // The last argument is the side the bot wants, true for left. It is kept unless that panel is
  // already broken.
  EXPECT_EQ(GSBot::ChooseSide(*bridge, 0, weakLeft), !weakLeft) << "the broken side is turned over";
  EXPECT_EQ(GSBot::ChooseSide(*bridge, 0, !weakLeft), !weakLeft);
  const int far = bridge->GlassCount() - 1;
  // Bots have been playing for about 6 s, so the row is first shown to be intact; a broken panel
  // could turn the choice over.
  ASSERT_FALSE(bridge->Weakened(far)->IsBroken());
  EXPECT_EQ(GSBot::ChooseSide(*bridge, far, true), true) << "an intact weakened panel may be taken";
  // Past the last row there is no panel: it counts as not broken.
  EXPECT_EQ(GSBot::ChooseSide(*bridge, bridge->GlassCount(), true), true);
  EXPECT_EQ(GSBot::ChooseSide(*bridge, bridge->GlassCount(), false), false);
}

TEST_F(GlassLevel, TimeOutOnTheBridgeCollapsesItAndLosesASecondLater) {
  GlassSteppingManager* level = Play();
  GSPlayer* player = level->GSPlayerRef();
  JumpSafely(level);
  // The clock passes zero inside the next 0.1 s, while the player stands on row 0.
  level->InGameAction()->SetGameTimeCountDown(0.05f);
  world_->Advance(0.1f, kFrame);
  EXPECT_TRUE(player->IsDead());
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  world_->Advance(1.0f, kFrame);
  EXPECT_TRUE(level->IsGameEnded());
  EXPECT_FALSE(level->IsRevivable()) << "no time left to revive";
}

TEST_F(GlassLevel, ADanceWithinTheSecondAfterTimeOutStillWins) {
  GlassSteppingManager* level = Play();
  GSPlayer* player = level->GSPlayerRef();
  // Stops one row short: with 5 rows it makes four jumps, over rows 0 to 3.
  for (int i = 0; i + 1 < level->GlassCount(); ++i) JumpSafely(level);
  // The last row: the jump to the finish starts 0.3 s after landing; time runs out in mid-air.
  const int last = level->GlassCount() - 1;
  player->OnActionClicked(level->GetGlassBridge()->NormalGlassSide(last) == 1);
  world_->Advance(1.35f, kFrame);
  ASSERT_TRUE(player->IsFinished());
  // Slightly more than one frame, so the clock runs out on the second frame, before the dance.
  level->InGameAction()->SetGameTimeCountDown(0.02f);
  bool danced = false;
  player->OnCharacterVictoryDance.Add([&](GSCharacter*) { danced = true; });
  for (float t = 0; t < 6.0f && !danced; t += kFrame) world_->Frame(kFrame);
  ASSERT_TRUE(danced);
  EXPECT_FALSE(player->IsDead());
  EXPECT_EQ(level->Result(), LevelResult::Win);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 1.0f));
  // Checked again at the end of the game, so a loss still pending from the time-out would show
  // here.
  EXPECT_EQ(level->Result(), LevelResult::Win);
}

TEST_F(GlassLevel, ReviveAfterFallingOnRowThreePutsThePlayerOnRowTwoAndReplaysTheHint) {
  GlassSteppingManager* level = Play();
  GSPlayer* player = level->GSPlayerRef();
  for (int i = 0; i < 3; ++i) JumpSafely(level);
  JumpSafely(level, false);  // falls through row 3
  ASSERT_TRUE(player->IsDead());
  // Take-off towards row 3 already raised the index to 4, though the panel gave way.
  ASSERT_EQ(player->NextGlassIndex(), 4);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  ASSERT_TRUE(level->IsRevivable());
  Gm().Revive();
  ASSERT_TRUE(RunUntil(GameState::REVIVE, 1.0f));
  GlassBridge* bridge = level->GetGlassBridge();
  EXPECT_FALSE(player->IsDead());
  // The index steps back with the player: standing on row 2, the next jump is to row 3 again.
  EXPECT_EQ(player->NextGlassIndex(), 3);
  const eng::Vec3 row2 = bridge->NormalGlass(2)->Center()->Position();
  EXPECT_NEAR(player->GetTransform()->Position().z, row2.z, 0.01f);
  EXPECT_NEAR(player->GetTransform()->Position().x, row2.x, 0.01f);
  EXPECT_TRUE(bridge->IsGlowing()) << "the hint from row 3";
  EXPECT_EQ(level->Player(), player) << "registered again";
  // Back in play on the first jump once the hint is over.
  world_->Advance(bridge->GlowSeconds(3) + 0.1f, kFrame);
  // The end of the hint alone does not resume play; the jump below does.
  EXPECT_TRUE(In(GameState::REVIVE));
  JumpSafely(level);
  EXPECT_TRUE(In(GameState::IN_GAME));
  EXPECT_EQ(player->NextGlassIndex(), 4);
}

TEST_F(GlassLevel, TheAutoplayBotTapsThroughTheLevelToAResult) {
  // Starts from the lobby because the director loads the levels itself. Either a win or a loss
  // passes.
  ExpectDirectorPlaysToAResult("glass");
}

}  // namespace
}  // namespace game::test
