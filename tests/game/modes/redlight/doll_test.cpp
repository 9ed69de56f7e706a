// The doll and its light cycle: phase lengths from the clip lengths, the warning, who is queued and
// shot and when, line of sight behind cover, and what happens once the doll is gone.
#include "modes/redlight/doll.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/physics/rigidbody.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "modes/redlight/bullet.h"
#include "modes/redlight/powerups/doll_hit_ground_listener.h"
#include "modes/redlight/red_light_green_light.h"
#include "modes/redlight/rlgl_ui_win.h"
#include "rlgl_fixture.h"

namespace game::test {
namespace {

using eng::Vec3;

// Checks the doll's light cycle by stepping a level frame by frame and reading its state from
// outside. MakeLevel builds the field, with contestants usually added in its callback, and a
// ProbeBot's moving flag gives the doll a reason to see it. Several tests run to red and then step
// one more frame, in which the doll looks and fills its queue, before they judge Targets,
// IsTargeted, NextKillTime or who is dead. Others take the doll away in mid-level, and the last
// two exercise a pooled bullet and the fallen doll's ground listener directly.
class DollCycle : public RedLightField {};

TEST_F(DollCycle, PhasesFollowTheClipLengthsAndRedHoldsWhileTargetsAreQueued) {
  MakeLevel();
  Frames(1);
  // First green: phrase + turn.
  EXPECT_NEAR(Action().StateCountDownTime(), kPhrase + kRotation - kFrame, 1e-3f);
  const double start = eng::Time::CurrentTime();
  ASSERT_TRUE(RunToRed());
  EXPECT_NEAR(eng::Time::CurrentTime() - start, kPhrase + kRotation, 2 * kFrame);
  EXPECT_NEAR(Action().StateCountDownTime(), 2.0f, 1e-3f) << "red lasts the rule's red time";
  ASSERT_TRUE(RunUntil([&] { return !Action().IsRedLight(); }, 3.0f));
  // Later greens: turn away, sing, turn back.
  EXPECT_NEAR(Action().StateCountDownTime(), kRotation + kPhrase + kRotation, 2 * kFrame);

  // Contestants seen together keep the doll busy past the red time until the last is shot.
  doll_->timeDelayEachKill = 1.0f;
  // Four runners side by side at x -6, -2, 2 and 6. One is shot in the frame they are seen, which
  // leaves three queued; at one second apart the last shot comes about three seconds into red,
  // beyond its usual two.
  std::vector<eng::Ref<ProbeBot>> runners;
  for (int i = 0; i < 4; ++i) {
    runners.emplace_back(AddContestant({-6.0f + 4.0f * static_cast<float>(i), 0.1f, 5}));
    runners.back()->moving = true;
  }
  ASSERT_TRUE(RunToRed(9.0f));
  const double redStart = eng::Time::CurrentTime();
  Frames(1);
  EXPECT_EQ(doll_->Targets().size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return !Action().IsRedLight(); }, 8.0f));
  EXPECT_GT(eng::Time::CurrentTime() - redStart, 3.0)
      << "four shots a second apart outlast two seconds of red";
  for (const auto& r : runners) EXPECT_TRUE(Dead(r));
}

TEST_F(DollCycle, OnlyContestantsStillMovingWhenRedBeginsAreQueued) {
  eng::Ref<ProbeBot> stopper;
  eng::Ref<ProbeBot> late;
  MakeLevel([&] {
    stopper = AddContestant({-3, 0.1f, 5}, "Stopper");
    late = AddContestant({3, 0.1f, 5}, "Late");
  });
  stopper->moving = late->moving = true;
  // Stop during the warning: not seen.
  ASSERT_TRUE(RunUntil([&] { return Action().IsWarning(); }, 6.0f));
  stopper->moving = false;
  ASSERT_TRUE(RunToRed());
  Frames(1);
  EXPECT_FALSE(doll_->IsTargeted(stopper.Get()));
  EXPECT_TRUE(doll_->IsTargeted(late.Get()));
  EXPECT_TRUE(RunUntil([&] { return Dead(late); }, 3.0f)) << "the bullet reaches it";
  EXPECT_FALSE(Dead(stopper));
}

TEST_F(DollCycle, TwoSeenTogetherAreShotTheDelayApartLastListedFirst) {
  ProbeBot* first = nullptr;
  ProbeBot* second = nullptr;
  MakeLevel([&] {
    first = AddContestant({-4, 0.1f, 5}, "First");
    second = AddContestant({4, 0.1f, 5}, "Second");
  });
  for (ProbeBot* p : {first, second}) {
    p->moving = true;
    p->SetIsInvincible(true);  // each shot is then only counted by the queue
  }
  ASSERT_TRUE(RunToRed());
  Frames(1);
  ASSERT_EQ(doll_->Targets().size(), 1u) << "one is already shot in the frame it is seen";
  EXPECT_EQ(doll_->Targets().front().Get(), first) << "the list is walked from its end";
  // A turn moves NextKillTime to the time of the shot plus the delay, so taking the delay off
  // gives the moment of the shot. Nobody dies here to mark it, as both contestants are invincible.
  const double firstShot = doll_->NextKillTime() - doll_->timeDelayEachKill;
  ASSERT_TRUE(RunUntil([&] { return doll_->Targets().empty(); }, 1.0f));
  const double secondShot = doll_->NextKillTime() - doll_->timeDelayEachKill;
  EXPECT_NEAR(secondShot - firstShot, doll_->timeDelayEachKill, kFrame + 1e-3);
}

TEST_F(DollCycle, AnInvincibleTargetIsDroppedWithoutABulletAndSeenAgainHalfASecondLater) {
  eng::Ref<ProbeBot> ghost;
  MakeLevel([&] { ghost = AddContestant({0, 0.1f, 5}); });
  ghost->moving = true;
  ASSERT_TRUE(RunUntil([&] { return Action().IsWarning(); }, 6.0f));
  ghost->SetIsInvincible(true);
  ASSERT_TRUE(RunToRed());
  Frames(1);
  // Its turn is used up at once (the shot time moves on), but no bullet flies.
  const double firstTurn = doll_->NextKillTime();
  // Queue and mark are separate: the contestant has left Targets but still counts as targeted, and
  // it is not queued again until the retarget delay has passed.
  EXPECT_TRUE(doll_->IsTargeted(ghost.Get()));
  EXPECT_TRUE(doll_->Targets().empty());
  // The two advances bracket the delay: the first check falls about two frames short of the half
  // second, the second about two frames past it.
  world_->Advance(Doll::kRetargetDelay - 2 * kFrame, kFrame);
  EXPECT_DOUBLE_EQ(doll_->NextKillTime(), firstTurn) << "not queued again before half a second";
  world_->Advance(4 * kFrame, kFrame);
  EXPECT_GT(doll_->NextKillTime(), firstTurn) << "queued and tried again: it still moves";
  EXPECT_EQ(BulletsOut(), 0);
  EXPECT_FALSE(Dead(ghost));
}

TEST_F(DollCycle, CoverHidesAMovingContestantUntilItStepsOut) {
  eng::Ref<ProbeBot> hider;
  MakeLevel([&] {
    hider = AddContestant({0, 0.1f, 20}, "Hider");
    AddObstacle({0, 1.5f, 22}, {3, 3, 1});
  });
  hider->moving = true;
  ASSERT_TRUE(RunToRed());
  Frames(10);
  EXPECT_FALSE(doll_->IsTargeted(hider.Get())) << "behind the block";
  hider->GetTransform()->SetPosition({5, 0.1f, 20});
  Frames(2);
  // Two frames may be enough for the shot to land, so being dead counts as having been seen. It is
  // tested first, since a dead contestant may no longer be there to ask about.
  EXPECT_TRUE(Dead(hider) || doll_->IsTargeted(hider.Get()));
}

TEST_F(DollCycle, AStillBystanderRightInFrontTakesTheShotAndTheRunnerIsShotAgain) {
  eng::Ref<ProbeBot> bystander;
  eng::Ref<ProbeBot> runner;
  MakeLevel([&] {
    runner = AddContestant({0, 0.1f, 0}, "Runner");
    // Right in front of the runner, on the line the shot takes.
    bystander = AddContestant({0, 0.1f, 1.0f}, "Bystander");
  });
  runner->moving = true;
  ASSERT_TRUE(RunToRed());
  ASSERT_TRUE(RunUntil([&] { return Dead(bystander); }, 2.0f)) << "the bullet hurts what it touches";
  // Tested as soon as the bystander dies: the runner's first bullet was spent on the bystander,
  // and its next turn has to wait for the retarget delay.
  EXPECT_FALSE(Dead(runner));
  EXPECT_TRUE(RunUntil([&] { return Dead(runner); }, 2.0f)) << "still moving: queued and shot again";
}

// [SECTION] Warning length
struct WarningCase {
  int difficulty;
  float warning;
};

class WarningByDifficulty : public RedLightField, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningByDifficulty, IsTheTurnLessAThirdPerLevelWithAQuarterSecondFloor) {
  (void)eng::Preferences::Store().SetInt("RLGLLevelDifficulty", GetParam().difficulty);
  // The difficulty is stored before the level is built, so that this level's light picks it up.
  MakeLevel();
  EXPECT_NEAR(Action().PrepareRedLightTime(), GetParam().warning, 1e-4f);
  // The warning begins that long before red.
  ASSERT_TRUE(RunUntil([&] { return Action().IsWarning(); }, 6.0f));
  const double warned = eng::Time::CurrentTime();
  ASSERT_TRUE(RunToRed());
  EXPECT_NEAR(eng::Time::CurrentTime() - warned, GetParam().warning, kFrame + 1e-3);
}

// The full turn is 1.2 s, as level 0 shows, and a level takes off a third of it, 0.4 s: level 1
// leaves 0.8 and level 2 leaves 0.4. Level 3 would leave nothing and level 7 less than nothing, so
// both get the 0.25 floor. A stored -1 gives the same 0.8 as level 1.
INSTANTIATE_TEST_SUITE_P(Levels, WarningByDifficulty,
                         ::testing::Values(WarningCase{1, 0.8f}, WarningCase{2, 0.4f}, WarningCase{3, 0.25f},
                                           WarningCase{7, 0.25f}, WarningCase{-1, 0.8f},
                                           WarningCase{0, 1.2f}));

// [SECTION] Without the doll
class WithoutTheDoll : public RedLightField {};

TEST_F(WithoutTheDoll, TheLightStaysGreenAndTheClockStillKillsAtTimeOut) {
  eng::Ref<ProbeBot> a;
  eng::Ref<ProbeBot> b;
  MakeLevel(
      [&] {
        a = AddContestant({-2, 0.1f, 5}, "A");
        b = AddContestant({2, 0.1f, 5}, "B");
      },
      8.0f);
  a->moving = b->moving = true;
  ASSERT_TRUE(RunToRed());
  // Fetched first, because doll_ must not be used once the component is destroyed. Destroying the
  // component alone leaves its object in the scene, which the check on remains confirms.
  eng::Object* remains = doll_->GetObject();
  eng::DestroyImmediate(doll_);
  Frames(1);
  EXPECT_FALSE(Action().IsRedLight()) << "green for good once the doll is gone";
  EXPECT_TRUE(remains->ActiveSelf());
  world_->Advance(3.0f, kFrame);
  EXPECT_FALSE(Action().IsRedLight());
  EXPECT_FALSE(Dead(a));
  ASSERT_TRUE(RunUntil([&] { return Action().GameCountDownTime() <= 0.0f; }, 6.0f));
  Frames(2);
  EXPECT_TRUE(Dead(a) && Dead(b)) << "the clock's kills do not need the doll";
}

TEST_F(WithoutTheDoll, TheWinScreenAndTheEndOfTheEndGameOnlyTouchTheSongThatIsLeft) {
  RLGLPlayer* player = nullptr;
  MakeLevel([&] { player = AddContestant<ProbePlayer>({0, 0.1f, kFinishZ + 2}, "Player"); });
  Frames(2);
  // The song plays from a separate object below the doll's, so it outlives the Doll component.
  // Init on the win screen turns it down and OnEndGameExit brings it back to full volume.
  eng::AudioSource* song = manager_->DollSingSource();
  ASSERT_NE(song, nullptr);
  eng::DestroyImmediate(doll_);
  auto* win = scene_->CreateObject("Win")->AddComponent<RLGLUiWin>();
  win->Init(100);
  EXPECT_FLOAT_EQ(song->Volume(), RLGLUiWin::kDollSongVolume);
  manager_->OnEndGameExit();
  EXPECT_FLOAT_EQ(song->Volume(), 1.0f);
  // With the doll's whole object gone too, both are quiet no-ops.
  eng::DestroyImmediate(song->GetObject()->GetTransform()->Parent()->GetObject());
  win->Init(100);
  manager_->OnEndGameExit();
  EXPECT_TRUE(player->IsSafe());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(DollCycle, AShieldSpeedsTheBulletUpAndLetsItFlyOn) {
  MakeLevel();
  eng::Object* shield = scene_->CreateObject("Shield");
  shield->SetTag("Shield");
  shield->GetTransform()->SetPosition({0, 1.5f, 20});
  // Thicker than a bullet's travel in one physics substep (a third of a unit), so it cannot be skipped.
  shield->AddComponent<eng::BoxCollider>()->SetSize({4, 4, 1.0f});
  eng::Object* shot =
      eng::Pool::Current()->Spawn(redlight::BulletTemplate(), {0, 1.5f, 25}, eng::Euler(0, 180, 0));
  auto* bullet = shot->GetComponent<Bullet>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_FLOAT_EQ(bullet->speed, bullet->PresetSpeed());
  ASSERT_TRUE(RunUntil([&] { return bullet->speed > bullet->PresetSpeed(); }, 1.0f));
  EXPECT_FLOAT_EQ(bullet->speed, Bullet::kShieldSpeed);
  EXPECT_FALSE(bullet->rigidbody->IsKinematic()) << "it is not stopped";
  // A later shot from the pool starts at the authored speed again.
  bullet->Despawn();
  eng::Object* again = eng::Pool::Current()->Spawn(redlight::BulletTemplate(), {0, 1.5f, 40}, eng::kIdentity);
  // The same object has to come back, or the speed check would not be looking at a reused bullet.
  // It is spawned at z 40, well clear of the shield at z 20 that would speed it up again.
  EXPECT_EQ(again, shot);
  EXPECT_FLOAT_EQ(bullet->speed, bullet->PresetSpeed());
}

TEST_F(DollCycle, TheFallenDollThudsOnceAfterItsQuietSecondsAndNeverOnTheFinishLine) {
  MakeLevel();
  eng::Object* body = scene_->CreateObject("DollBody");
  auto* listener = body->AddComponent<DollHitGroundListener>();
  listener->SetAudioSource(body->AddComponent<eng::AudioSource>());
  eng::Object* finish = scene_->CreateObject("FinishZone");
  finish->SetTag("Finish");
  auto* finishBox = finish->AddComponent<eng::BoxCollider>();
  auto* ground = scene_->CreateObject("Ground")->AddComponent<eng::BoxCollider>();
  // Hits are handed to the listener directly instead of through physics, so their order and timing
  // are exact. A refused hit does not use up the sound: the early one and the one on the Finish
  // tag both leave IsPlayed false, and the later ground hit still plays.
  listener->OnTriggerEnter(ground);
  EXPECT_FALSE(listener->IsPlayed()) << "too soon";
  world_->Advance(3.1f, kFrame);
  listener->OnTriggerEnter(finishBox);
  EXPECT_FALSE(listener->IsPlayed());
  listener->OnTriggerEnter(ground);
  EXPECT_TRUE(listener->IsPlayed());
}

}  // namespace
}  // namespace game::test
