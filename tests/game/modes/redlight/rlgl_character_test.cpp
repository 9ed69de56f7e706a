// Red-light contestants: when bots run and freeze, pushes and stabs, the finish line, and the kills
// at time-out.
#include "modes/redlight/rlgl_character.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/redlight/rlgl_contestants.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "modes/redlight/rlgl_bot.h"
#include "rlgl_fixture.h"

namespace game::test {
namespace {

using eng::Vec3;

// Each test places its contestants inside MakeLevel's callback, fixes how long bots run with a
// constant `chances` curve, and then steps the world. Contestants that may be killed are mostly
// held by handle, because a dead one can be removed between two frames; Dead() accepts those
// handles.
class Contestants : public RedLightField {};

// [SECTION] Running and freezing
TEST_F(Contestants, ABotWithAShareBelowOneFreezesBeforeRedAndOneAboveRunsIntoIt) {
  RLGLBot* careful = nullptr;
  eng::Ref<RLGLBot> reckless;
  MakeLevel([&] {
    careful = AddContestant<RLGLBot>({-4, 0.1f, 0}, "Careful");
    reckless = AddContestant<RLGLBot>({4, 0.1f, 0}, "Reckless");
  });
  // A constant curve gives the same share wherever it is sampled, so the two bots differ only in
  // 0.6 against 1.3.
  careful->chances = eng::Curve::Constant(0.6f);
  reckless->chances = eng::Curve::Constant(1.3f);
  ASSERT_TRUE(RunToRed());
  EXPECT_LE(careful->MovingTime(), 0.0f);
  EXPECT_FALSE(careful->IsInMotion());
  EXPECT_GT(careful->GetTransform()->Position().z, 3.0f) << "it did run during green";
  EXPECT_TRUE(reckless->IsInMotion());
  Frames(1);
  // One frame into red the doll may have shot already or only taken aim, and either shows that the
  // runner was seen.
  EXPECT_TRUE(Dead(reckless) || doll_->IsTargeted(reckless.Get()));
  EXPECT_FALSE(doll_->IsTargeted(careful));
}

TEST_F(Contestants, DuringRedAStandingBotRethinksOnlyOnAboutOneFrameInAHundred) {
  RLGLBot* bot = nullptr;
  MakeLevel([&] { bot = AddContestant<RLGLBot>({0, 0.1f, 0}); });
  bot->chances = eng::Curve::Constant(0.3f);
  // Red has to outlast all 1800 frames counted below, since a green light in between would add
  // rethinks of its own.
  manager_->rule.redTime = eng::Curve::Constant(40.0f);
  ASSERT_TRUE(RunToRed());
  bot->SetIsInvincible(true);  // it may start a run and be seen; it must stay to be counted
  int rethinks = 0;
  const int frames = 1800;
  for (int i = 0; i < frames; ++i) {
    // A rethink is seen from outside only as a change of the delay between one frame and the next.
    const float before = bot->DelayMovingTime();
    Frames(1);
    if (bot->DelayMovingTime() != before) ++rethinks;
  }
  ASSERT_TRUE(Action().IsRedLight());
  // Green would change it every frame of a pause; red does only on the rare frame.
  EXPECT_GT(rethinks, 4);
  // One frame in a hundred gives about 18 rethinks in 1800 frames. The limits of 4 and 60 leave
  // room for chance and for frames spent running, yet stay far from the count a rethink every
  // frame would give.
  EXPECT_LT(rethinks, 60);
}

// [SECTION] Pushes and stabs
TEST_F(Contestants, APushFellsTheOtherAndBothCountAsMovingMeanwhile) {
  ProbeBot* pusher = nullptr;
  ProbeBot* pushed = nullptr;
  MakeLevel([&] {
    pusher = AddContestant({0, 0.1f, 0}, "Pusher");
    pushed = AddContestant({0, 0.1f, 1}, "Pushed");
  });
  world_->Advance(1.1f, kFrame);  // past the first second's invincibility
  pusher->Push(pushed);
  // No frame has run since Push(): the fall, the disabled controller and both motion flags must be
  // in place as soon as the call returns.
  EXPECT_TRUE(pushed->IsBeingPushed());
  EXPECT_FALSE(pushed->controller->Enabled());
  EXPECT_TRUE(pushed->IsInMotion());
  EXPECT_TRUE(pusher->IsPushing());
  EXPECT_TRUE(pusher->IsInMotion());
  EXPECT_FALSE(pushed->GetPushed(pusher)) << "one already falling is not pushed again";
  // The two extra frames let the end of the clip be noticed after its time has run out.
  world_->Advance(RLGLCharacter::PushFallClipTime + 2 * kFrame, kFrame);
  EXPECT_TRUE(pushed->IsLyingDown());
  EXPECT_FALSE(pushed->IsInMotion());
  EXPECT_FALSE(pusher->IsPushing());
  pushed->StandUp();
  EXPECT_TRUE(pushed->IsStandingUp());
  EXPECT_TRUE(pushed->IsInMotion()) << "getting up is moving";
  world_->Advance(RLGLCharacter::StandUpClipTime + 2 * kFrame, kFrame);
  EXPECT_FALSE(pushed->IsStandingUp());
  EXPECT_TRUE(pushed->controller->Enabled());
}

TEST_F(Contestants, RunningIntoTheBackOfAnotherKnocksItDown) {
  RLGLBot* runner = nullptr;
  RLGLBot* stander = nullptr;
  MakeLevel([&] {
    runner = AddContestant<RLGLBot>({0, 0.1f, 0}, "Runner");
    stander = AddContestant<RLGLBot>({0, 0.1f, 2.5f}, "Stander");
  });
  runner->chances = eng::Curve::Constant(2.0f);
  // A share of 0 keeps this one standing, 2.5 ahead in the running direction, so any contact comes
  // from the runner behind it.
  stander->chances = eng::Curve::Constant(0.0f);
  world_->Advance(1.2f, kFrame);
  // Both states are accepted, as the fall may already have ended when the condition is looked at.
  EXPECT_TRUE(RunUntil([&] { return stander->IsBeingPushed() || stander->IsLyingDown(); }, 2.0f));
  EXPECT_FALSE(runner->IsBeingPushed() || runner->IsLyingDown()) << "the one behind does the pushing";
}

TEST_F(Contestants, AKnifeStabsInsteadOfPushingAndABreakableOneIsUsedOnce) {
  RLGLBot* stabber = nullptr;
  eng::Ref<RLGLBot> victim;
  MakeLevel([&] {
    stabber = AddContestant<RLGLBot>({0, 0.1f, 0}, "Stabber");
    victim = AddContestant<RLGLBot>({0, 0.1f, 2.5f}, "Victim");
  });
  stabber->chances = eng::Curve::Constant(2.0f);
  victim->chances = eng::Curve::Constant(0.0f);
  // The argument says whether the knife can break: this one is gone after the first stab, while
  // the one taken with false below survives its stab.
  ASSERT_TRUE(stabber->TakeKnife(true));
  EXPECT_FALSE(stabber->TakeKnife(true)) << "one knife at a time";
  victim->SetIsInvincible(false);  // it is reached within its first second
  ASSERT_TRUE(RunUntil([&] { return Dead(victim); }, 2.0f));
  EXPECT_FALSE(stabber->IsHoldingKnife());
  EXPECT_TRUE(stabber->TakeKnife(false));
  eng::Ref<ProbeBot> next(AddContestant({0, 0.1f, 30}, "Next"));
  // Next joined late, so its own first second of invincibility has to pass before the stab can
  // kill it.
  world_->Advance(1.1f, kFrame);
  stabber->Attack(next.Get());
  world_->Advance(0.5f, kFrame);
  EXPECT_TRUE(Dead(next));
  EXPECT_TRUE(stabber->IsHoldingKnife()) << "an unbreakable knife stays";
}

TEST_F(Contestants, AStabThatDoesNotTakeLeavesTheVictimFreeToMove) {
  ProbeBot* stabber = nullptr;
  eng::Ref<ProbeBot> victim;
  MakeLevel([&] {
    stabber = AddContestant({0, 0.1f, 0}, "Stabber");
    victim = AddContestant({0, 0.1f, 1}, "Victim");
  });
  world_->Advance(1.1f, kFrame);
  // Invincibility lets the stab begin and hold the victim but makes the kill fail, which is the
  // case where the hold must be released again.
  victim->SetIsInvincible(true);
  ASSERT_TRUE(stabber->TakeKnife(false));
  stabber->Attack(victim.Get());
  EXPECT_TRUE(victim->IsBeingPushed());
  world_->Advance(0.5f, kFrame);
  ASSERT_FALSE(Dead(victim));
  EXPECT_FALSE(victim->IsBeingPushed());
  EXPECT_TRUE(victim->CanMove());
}

// [SECTION] The finish line
TEST_F(Contestants, BeyondTheLineAContestantIsSafeAndCannotBeKilled) {
  eng::Ref<ProbeBot> home;
  MakeLevel([&] { home = AddContestant({0, 0.1f, kFinishZ + 1}, "Home"); });
  Frames(1);
  EXPECT_TRUE(home->IsSafe()) << "safe from its first frame";
  // With invincibility off, being safe is the only thing left that can refuse the kills below.
  home->SetIsInvincible(false);
  EXPECT_FALSE(home->Die());
  EXPECT_FALSE(home->Damage(nullptr, {}, {}, nullptr));
  doll_->Kill(home.Get());
  EXPECT_FALSE(Dead(home));
  ASSERT_EQ(manager_->ReachedFinishLineRank().size(), 1u);
  EXPECT_EQ(manager_->ReachedFinishLineRank().front().Get(), home.Get());
}

TEST_F(Contestants, ABotAcrossTheLineRunsOnAtMostASecondThenTurnsAndDances) {
  RLGLBot* bot = nullptr;
  MakeLevel([&] { bot = AddContestant<RLGLBot>({0, 0.1f, kFinishZ - 2}); });
  bot->chances = eng::Curve::Constant(5.0f);
  std::vector<bool> safeChanges;
  bot->OnSafeStateChanged.Add([&](RLGLCharacter*, bool safe) { safeChanges.push_back(safe); });
  ASSERT_TRUE(RunUntil([&] { return bot->IsSafe(); }, 4.0f));
  const double crossed = eng::Time::CurrentTime();
  ASSERT_TRUE(RunUntil([&] { return bot->IsVictoryDancing(); }, 3.0f));
  // At most 1.0 second of running on, 0.5 for the turn and 0.1 of slack: the dance must begin
  // within 1.6 seconds of crossing.
  EXPECT_LE(eng::Time::CurrentTime() - crossed, 1.0 + 0.5 + 0.1);
  const Vec3 facing = bot->GetTransform()->Forward();
  EXPECT_LT(facing.z, -0.9f) << "it faces back towards the field";
  // Every frame beyond the line finds it safe again: the change is told once, and it is ranked once.
  Frames(30);
  EXPECT_EQ(safeChanges, std::vector<bool>{true});
  ASSERT_EQ(manager_->ReachedFinishLineRank().size(), 1u);
}

// [SECTION] Time-out
TEST_F(Contestants, AtTimeOutTheUnsafeDieOnePerFrameLastListedFirst) {
  eng::Ref<ProbeBot> first;
  eng::Ref<ProbeBot> second;
  eng::Ref<ProbeBot> home;
  eng::Ref<ProbePlayer> player;
  eng::Object* shield = nullptr;
  MakeLevel(
      [&] {
        first = AddContestant({-3, 0.1f, 0}, "First");
        second = AddContestant({3, 0.1f, 0}, "Second");
        // Home is listed between Second and Player. Being safe, it must not use up a frame: Second
        // dies on the frame right after Player.
        home = AddContestant({0, 0.1f, kFinishZ + 1}, "Home");
        player = AddContestant<ProbePlayer>({0, 0.1f, 2}, "Player");
        shield = scene_->CreateObject("Shield");
        shield->SetTag("Shield");
        player->shield = shield;
      },
      2.0f);
  player->ActivateShield(true);
  Frames(1);
  // This stops on the very frame the countdown reaches zero, whose one kill is spent on the
  // player's shield. The following frames then take Player, Second and First in turn.
  ASSERT_TRUE(RunUntil([&] { return Action().GameCountDownTime() <= 0.0f; }, 3.0f));
  // The first frame at zero: the player is last in the list, but its shield holds (and goes).
  EXPECT_FALSE(Dead(player));
  EXPECT_FALSE(player->IsShieldActive());
  EXPECT_FALSE(Dead(first));
  EXPECT_FALSE(Dead(second));
  Frames(1);
  EXPECT_TRUE(Dead(player));
  EXPECT_FALSE(Dead(second));
  Frames(1);
  EXPECT_TRUE(Dead(second));
  EXPECT_FALSE(Dead(first));
  Frames(1);
  EXPECT_TRUE(Dead(first));
  // With the unsafe all dead, a few more frames give the time-out the chance to reach Home
  // wrongly.
  Frames(3);
  EXPECT_FALSE(Dead(home));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(Contestants, AKilledContestantFallsAsARagDollAndLiesStillAfterwards) {
  RLGLBot* bot = nullptr;
  MakeLevel([&] {
    eng::Object* o = scene_->CreateObject("Bot");
    o->GetTransform()->SetPosition({0, 0.1f, 0});
    // The full bot is built here because the test needs a model with hips and a rag doll to fall.
    bot = redlight::BuildBot(*o, {});
  });
  world_->Advance(1.2f, kFrame);
  eng::Transform* hips = bot->model->GetTransform()->Find("Armature/body_d");
  ASSERT_NE(hips, nullptr);
  const float standing = hips->Position().y;
  eng::Ragdoll* ragdoll = bot->ragdoll.Get();
  ASSERT_NE(ragdoll, nullptr);
  doll_->Kill(bot);
  ASSERT_TRUE(bot->IsDead());
  world_->Advance(0.2f, kFrame);
  EXPECT_FALSE(ragdoll->Hips()->IsKinematic()) << "the fall is simulated";
  // Once fallen it holds its pose, and a shot from above still meets it.
  world_->Advance(RLGLCharacter::kCorpseFallSeconds, kFrame);
  EXPECT_LT(hips->Position().y, standing - 0.3f) << "the body fell";
  // Kinematic bodies are no longer moved by the simulation, which is what makes the pose hold.
  for (eng::Rigidbody* body : ragdoll->Bodies()) EXPECT_TRUE(body->IsKinematic());
  const eng::Vec3 held = hips->Position();
  const uint32_t corpses = 1u << RLGLCharacter::kCorpseLayer;
  eng::RaycastHit hit;
  // The ray starts 3 above the hips and is 4 long, so it reaches 1 below them. The mask has only
  // the corpse layer's bit set, so the ground cannot be what it hits.
  EXPECT_TRUE(eng::Physics::Raycast(held + eng::Vec3(0, 3, 0), {0, -1, 0}, hit, 4.0f, corpses))
      << "a corpse holding its pose is still in the way";
  world_->Advance(RLGLCharacter::kCorpseSettleSeconds, kFrame);
  const eng::Vec3 lying = hips->Position();
  // The comparison is exact on purpose: leaving the physics world must not shift the body at all.
  EXPECT_EQ(lying, held);
  world_->Advance(1.0f, kFrame);
  EXPECT_EQ(hips->Position(), lying) << "a settled corpse no longer moves";
  // This is the same ray as before, from the same held point, so a miss now can only mean that the
  // corpse's colliders no longer take part.
  EXPECT_FALSE(eng::Physics::Raycast(held + eng::Vec3(0, 3, 0), {0, -1, 0}, hit, 4.0f, corpses))
      << "a corpse that has lain long enough has left the physics world";
}

}  // namespace
}  // namespace game::test
