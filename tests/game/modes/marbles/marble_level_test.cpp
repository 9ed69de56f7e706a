// The marble level through the game's flow and a person's pointer: the flick, the roll into (or past)
// the circle, the live counter and the count at the end, the helps, the revive, the gravity and the bot.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "autoplay/marble_strategy.h"
#include "content/marbles/marble_props.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/physics/rigidbody.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "marble_session.h"
#include "modes/candy/candy_character.h"
#include "modes/marbles/ui_marble.h"
#include "modes/marbles/ui_win_marble.h"

namespace game::test {
namespace {

using eng::Vec2;
using eng::Vec3;

class MarbleLevel : public MarbleSession {
 protected:
  /// The ground swipe that rolls a marble from the throwing point to `to` on this yard's sand (measured:
  /// a 1 m swipe rolls 1.42 m, a 2 m swipe 3.0 m).
  static Vec3 SwipeTo(const LevelMarbleManager& level, const Vec3& to) {
    Vec3 d = to - level.transPosStart->Position();
    d.y = 0.0f;
    const float distance = eng::Length(d);
    return d / distance * ((distance + 0.15f) / 1.6f);
  }
  /// Throws the waiting marble so that it comes to rest at `to` and waits until it does.
  Marble* RollTo(LevelMarbleManager& level, const Vec3& to) {
    level.ThrowMarble(SwipeTo(level, to));
    Settle(level);
    return level.listMarbleThrow.back().Get();
  }
  std::string Counter(const LevelMarbleManager& level) { return level.txtTarget->GetText(); }
  Vec3 Centre(const LevelMarbleManager& level) { return level.transTarget->Position(); }
};

TEST_F(MarbleLevel, AFlickOnTheGroundThrowsTheWaitingMarbleAlongTheSwipe) {
  LevelMarbleManager* level = Load();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(In(GameState::PREPARATION));
  EXPECT_TRUE(level->ObjTut->ActiveSelf());
  const Vec2 from = Screen(level->transPosStart->Position()) + Vec2(0, 30);
  const Vec2 to = from + Vec2(40, -160);
  Vec3 groundFrom, groundTo;
  ASSERT_TRUE(Ground(*level, from, groundFrom));
  ASSERT_TRUE(Ground(*level, to, groundTo));
  const int firstColour = level->listIdMarblesSelected[0];
  Flick(from, to);
  // The first touch started play, and the same touch was the first throw.
  EXPECT_TRUE(In(GameState::IN_GAME));
  EXPECT_FALSE(level->ObjTut->ActiveSelf());
  ASSERT_EQ(level->listMarbleThrow.size(), 1u);
  EXPECT_EQ(level->currentNumberMarble, 2);
  const Vec3 swipe = groundTo - groundFrom;
  EXPECT_NEAR(eng::Length(level->direction - swipe), 0.0f, 1e-3f) << "release point minus press point";
  const Marble* thrown = level->listMarbleThrow[0].Get();
  const Vec3 v = thrown->rigi->Velocity();
  EXPECT_GT(eng::Dot(eng::Normalized(v), eng::Normalized(swipe)), 0.99f) << "it rolls the way of the swipe";
  EXPECT_NEAR(eng::Length(v), eng::Length(swipe) * marbles::kThrowForce, 0.15f * eng::Length(v))
      << "a longer swipe is a harder throw";
  // The strip grays the thrown marble; the point moves on its curve with the next colour waiting.
  EXPECT_EQ(level->UiMarble->listImgMarbles[0]->GetSprite().name, level->UiMarble->spriteMarbleGray.name);
  EXPECT_NE(level->listIdMarblesSelected[1], firstColour);
  EXPECT_TRUE(level->transPosStart->GetObject()->ActiveSelf());
  EXPECT_LE(std::abs(level->transPosStart->Position().x), marbles::MarbleYard().throwSpread + 1e-4f);
}

TEST_F(MarbleLevel, AReleaseOffTheGroundKeepsTheAimAndAPressOnAnOfferStartsNone) {
  LevelMarbleManager* level = Load();
  ASSERT_NE(level, nullptr);
  const Vec2 from = Screen(level->transPosStart->Position()) + Vec2(0, 30);
  Vec3 groundFrom, groundTo;
  ASSERT_TRUE(Ground(*level, from, groundFrom));
  // Let go over the sky past the far wall: nothing is thrown, the aim stays.
  const Vec2 sky(270, 8);
  Vec3 unused;
  ASSERT_FALSE(Ground(*level, sky, unused));
  Flick(from, sky);
  EXPECT_TRUE(level->listMarbleThrow.empty());
  ASSERT_TRUE(level->posStartShoot.has_value());
  // The next release on the ground throws from where the aim began.
  const Vec2 to = from + Vec2(0, -120);
  ASSERT_TRUE(Ground(*level, to, groundTo));
  Flick(from + Vec2(60, 0), to);
  ASSERT_EQ(level->listMarbleThrow.size(), 1u);
  EXPECT_NEAR(eng::Length(level->direction - (groundTo - groundFrom)), 0.0f, 1e-3f);
  // A finger put down on an offer and slid onto the ground starts no aim.
  eng::Button* offer = level->btnTime.Get();
  Run(0.3f);
  ASSERT_TRUE(autoplay::AutoplayInput::Tappable(offer));
  const eng::Rect r = offer->GetObject()->GetComponent<eng::RectTransform>()->WindowRect();
  Flick({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, from);
  EXPECT_EQ(level->listMarbleThrow.size(), 1u);
  EXPECT_FALSE(level->posStartShoot.has_value());
}

TEST_F(MarbleLevel, OnlyAMarbleAtRestInsideTheCircleRaisesTheCounter) {
  struct Case {
    const char* name;
    float reach;  // how far along the line to the centre it is meant to stop, as a share
    bool inside;
  };
  for (const Case& c : {Case{"short", 0.45f, false}, Case{"in", 1.0f, true}, Case{"past", 1.9f, false}}) {
    SCOPED_TRACE(c.name);
    LevelMarbleManager* level = Load();
    ASSERT_NE(level, nullptr);
    const Vec3 from = level->transPosStart->Position();
    const Vec3 to = from + (Centre(*level) - from) * c.reach;
    level->ThrowMarble(SwipeTo(*level, to));
    Marble* m = level->listMarbleThrow.back().Get();
    bool movedInside = false;
    for (float t = 0; t < 6.0f && !(t > 0.2f && m->IsStop()); t += kFrame) {
      world_->Frame(kFrame);
      if (!m->IsStop() && level->IsHitTarget(m->GetTransform()->Position())) {
        movedInside = true;
        EXPECT_EQ(level->numberMarblePassUi, 0) << "a rolling marble is not counted";
      }
    }
    EXPECT_EQ(level->IsHitTarget(m->GetTransform()->Position()), c.inside);
    if (c.reach > 1.0f) {
      EXPECT_TRUE(movedInside) << "it rolled through the circle";
    }
    EXPECT_EQ(Counter(*level), c.inside ? "1/1" : "0/1");
    EXPECT_EQ(level->txtTargetFinished->GetObject()->ActiveSelf(), c.inside);
    Gm().LoadLobby();
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 5.0f));
  }
}

TEST_F(MarbleLevel, AMarbleKnockedOutAfterBeingCountedDoesNotCountAndTheGuardShoots) {
  LevelMarbleManager* level = Load();
  ASSERT_NE(level, nullptr);
  Marble* in = RollTo(*level, Centre(*level));
  ASSERT_TRUE(level->IsHitTarget(in->GetTransform()->Position()));
  EXPECT_EQ(Counter(*level), "1/1");
  // Knocked on out of the circle: the counter keeps what it showed.
  in->rigi->SetVelocity({0, 0, 3.0f});
  Settle(*level);
  ASSERT_FALSE(level->IsHitTarget(in->GetTransform()->Position()));
  EXPECT_EQ(Counter(*level), "1/1");
  EXPECT_TRUE(level->txtTargetFinished->GetObject()->ActiveSelf());
  // The other two stop short; the count comes 3 s after the last.
  for (int i = 0; i < 2; ++i) level->ThrowMarble({0, 0, 0.4f});
  EXPECT_EQ(level->currentNumberMarble, 0);
  Run(LevelMarbleManager::kCheckAfterLastThrow - 0.1f);
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
  Run(0.2f);
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  EXPECT_EQ(level->NumberMarblePass, 0);
  CandyCharacter* player = level->player.Get();
  EXPECT_FALSE(player->IsDead()) << "the guard aims first";
  Run(LevelMarbleManager::kLoseAimSeconds + 0.1f);
  EXPECT_TRUE(player->IsDead());
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.0f));
  EXPECT_TRUE(level->IsRevivable()) << "marbles were thrown";

  // A revive: a fresh attempt on a full clock; the marbles on the ground stay and count.
  Gm().Revive();
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 2.0f));
  EXPECT_FALSE(player->IsDead());
  EXPECT_EQ(level->currentNumberMarble, LevelMarbleManager::kStartMarbles);
  EXPECT_NEAR(level->TimeToPlay(), level->gameCountDownTime, 0.5f);
  EXPECT_EQ(level->listMarbleThrow.size(), 3u);
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
}

TEST_F(MarbleLevel, TimeRunningOutBeforeAnyThrowLosesWithoutARevive) {
  LevelMarbleManager* level = Load();
  ASSERT_NE(level, nullptr);
  Run(level->gameCountDownTime + 0.1f);
  EXPECT_EQ(level->currentNumberMarble, 0);
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
  Run(LevelMarbleManager::kCheckAfterTimeOut + 0.1f);
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  EXPECT_TRUE(level->player->IsDead());
  EXPECT_FALSE(level->IsRevivable()) << "nothing was thrown: the lose screen offers NEXT";
}

TEST_F(MarbleLevel, WinsRaiseTheStoredTargetOneTwoThreeAndNoFurther) {
  // Spots inside the circle far enough apart that the rolls do not meet.
  const Vec3 spots[] = {{-0.3f, 0, 0}, {0.3f, 0, 0}, {0, 0, -0.35f}};
  for (int expected : {1, 2, 3, 3}) {
    SCOPED_TRACE(expected);
    LevelMarbleManager* level = Load();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->marblesTarget, expected);
    EXPECT_EQ(Counter(*level), "0/" + std::to_string(expected));
    for (const Vec3& spot : spots) RollTo(*level, Centre(*level) + spot);
    EXPECT_EQ(Counter(*level), "3/" + std::to_string(expected));
    ASSERT_TRUE(RunUntil(GameState::END_GAME, 5.0f));
    EXPECT_EQ(level->Result(), LevelResult::Win);
    EXPECT_EQ(level->NumberMarblePass, 3);
    EXPECT_FALSE(Gm().playerDataManager->GetFirstPlayMarble());
    auto* win = dynamic_cast<UiWinMarble*>(level->UIWin());
    ASSERT_NE(win, nullptr);
    // Two marbles beyond the first pay 200 more than the plain reward.
    UiWin plain;
    plain.CalculateGold(100);
    win->CalculateGold(100);
    EXPECT_EQ(win->Gold(), plain.Gold() + 2 * UiWinMarble::kCoinsPerExtraMarble);
    Gm().LoadLobby();
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 5.0f));
  }
  EXPECT_EQ(Gm().playerDataManager->GetTargetGameMarble(), 3);
}

TEST_F(MarbleLevel, MoreMarblesAddsTwoUpToFiveAndKeepsTheTimeLeft) {
  for (const auto& [thrown, expected] : {std::pair{1, 4}, std::pair{0, 5}}) {
    SCOPED_TRACE(expected);
    LevelMarbleManager* level = Load();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < thrown; ++i) level->ThrowMarble({0, 0, 0.4f});
    Run(2.0f);
    ASSERT_TRUE(autoplay::AutoplayInput::Tappable(level->btnGetMoreMarbles.Get())) << "free on the first go";
    const float left = level->TimeToPlay();
    input_.TapButton(level->btnGetMoreMarbles.Get());
    Run(3 * kFrame);
    EXPECT_EQ(level->numerMarble, expected);
    EXPECT_EQ(level->currentNumberMarble, expected);
    EXPECT_NEAR(level->TimeToPlay(), left - 3 * kFrame, 0.05f);
    EXPECT_FALSE(level->btnGetMoreMarbles->GetObject()->ActiveSelf()) << "once a level load";
    std::set<int> colours(level->listIdMarblesSelected.begin(), level->listIdMarblesSelected.end());
    EXPECT_EQ(colours.size(), static_cast<size_t>(expected)) << "distinct colours";
    int shown = 0;
    for (const auto& img : level->UiMarble->listImgMarbles) shown += img->GetObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, expected);
    Gm().LoadLobby();
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 5.0f));
  }
}

TEST_F(MarbleLevel, TheYardsGravityHoldsWhileItIsLoadedAndIsGivenBackAfter) {
  const Vec3 before = eng::Physics::Gravity();
  LevelMarbleManager* level = Load();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(eng::Physics::Gravity(), Vec3(0, level->gravity, 0));
  ASSERT_NE(level->gravity, before.y);
  Gm().LoadLobby();
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 5.0f));
  Run(0.2f);
  EXPECT_EQ(LevelMarbleManager::Instance(), nullptr);
  EXPECT_EQ(eng::Physics::Gravity(), before);
}

TEST_F(MarbleLevel, TheBotPlaysAWholeLevelThroughThePointer) {
  LevelMarbleManager* level = Load();
  ASSERT_NE(level, nullptr);
  autoplay::MarbleStrategy bot;
  autoplay::AutoplayInput input;
  bot.Begin(level);
  const float limit = bot.TimeLimit(level);
  for (float t = 0; t < limit && !In(GameState::END_GAME); t += kFrame) {
    CloseAdverts();
    bot.Play(level, input);
    world_->Frame(kFrame);
  }
  ASSERT_TRUE(In(GameState::END_GAME));
  // The free extra marbles, every one flicked with the finger.
  EXPECT_EQ(level->listMarbleThrow.size(), 5u);
  EXPECT_GE(level->NumberMarblePass, 1);
  EXPECT_EQ(level->Result(), LevelResult::Win);
  EXPECT_NE(bot.RollPerSwipe(), autoplay::MarbleStrategy::kRollPerSwipe) << "it learnt from its rolls";
}

}  // namespace
}  // namespace game::test
