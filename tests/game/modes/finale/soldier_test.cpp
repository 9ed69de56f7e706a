// The masked guards: the armed one aiming and firing the pooled bullet, the skin all guards share, and
// the dancing guards of the coffin room.
#include <gtest/gtest.h>

#include "../redlight/hazard_world.h"
#include "content/coffin_room.h"
#include "content/redlight/rlgl_props.h"
#include "content/soldier_figures.h"
#include "eng/anim/animator.h"
#include "eng/audio/audio_source.h"
#include "eng/render/particle_system.h"
#include "modes/finale/soldier.h"
#include "modes/finale/soldier_coffin.h"
#include "modes/finale/soldier_skin.h"

namespace game::test {
namespace {

class SoldierTest : public HazardWorld {
 protected:
  // Builds one Square guard at the given place and closes the build before returning, so a test
  // can use it straight away. Passing nullptr as the bullet makes a guard without one, which is
  // enough for the tests that only look at skins.
  Soldier* Guard(eng::Vec3 at, const eng::Template* bullet = &redlight::BulletTemplate()) {
    world.BeginBuild();
    eng::Object* o = eng::CreateObject("Soldier");
    o->GetTransform()->SetPosition(at);
    Soldier* s = BuildSoldier(*o, art::GuardRank::Square, bullet);
    world.EndBuild();
    return s;
  }
};

TEST_F(SoldierTest, ShootsItsTargetWithThePooledBullet) {
  Soldier* soldier = Guard({0, 0, 0});
  HitProbe* target = Probe({3, 1.2f, 10});
  Frames(2);
  soldier->Aim(target->GetTransform()->Position());
  EXPECT_TRUE(soldier->GetAnimator()->GetBool(Soldier::PrepareToAttackHash()));
  soldier->ShootAt(target->GetTransform()->Position());
  // Aim raises this flag and ShootAt lowers it again, so each aimed shot needs its own Aim to show
  // the pose.
  EXPECT_FALSE(soldier->GetAnimator()->GetBool(Soldier::PrepareToAttackHash()));
  EXPECT_TRUE(soldier->AudioSource()->IsPlaying());
  EXPECT_TRUE(soldier->shootFX->IsPlaying());
  // The expected direction leaves out the target's height. A dot product above 0.99 allows about 8
  // degrees of error; the 0.95 used for the bullet's force below allows about 18.
  EXPECT_GT(eng::Dot(soldier->GetTransform()->Forward(), eng::Normalized(eng::Vec3(3, 0, 10))), 0.99f)
      << "it turns to its target";
  Seconds(0.6f);
  // This has to be an ASSERT, since the next line reads hits[0].
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_GT(eng::Dot(eng::Normalized(target->hits[0].force), eng::Normalized(eng::Vec3(3, 0, 10))), 0.95f);

  // Someone stepping into the line of fire takes the next shot instead.
  HitProbe* bystander = Probe({1.5f, 1.2f, 5}, {{0, 0, 0}}, 7);
  // The bystander stands at (1.5, 5) on the ground plane, exactly half-way between the guard at
  // (0, 0) and the target at (3, 10), so the same shot must meet it first.
  Frames(1);
  soldier->ShootAt(target->GetTransform()->Position());
  Seconds(0.6f);
  EXPECT_EQ(bystander->hits.size(), 1u) << "the bullet hurts the first thing it touches";
  // The target still has only its first hit: the second bullet stopped at the bystander and did
  // not go on through.
  EXPECT_EQ(target->hits.size(), 1u);

  EXPECT_TRUE(soldier->Die());
  EXPECT_FALSE(soldier->Die()) << "it dies once";
  soldier->ShootAt(target->GetTransform()->Position());
  Seconds(0.6f);
  EXPECT_EQ(target->hits.size() + bystander->hits.size(), 2u) << "a dead soldier does not shoot";
}

TEST_F(SoldierTest, AllSoldiersOnDutyWearTheSameSkinAndANewWatchDrawsANewOne) {
  // The shared index is static and outlives a single test, so the start-up value is put back by
  // hand; otherwise the result would depend on which tests ran earlier.
  Soldier::SetSharedSkinIndex(0);
  Soldier* a = Guard({0, 0, 0}, nullptr);
  Soldier* b = Guard({2, 0, 0}, nullptr);
  Frames(1);
  EXPECT_EQ(a->SkinCharacter()->TypeSkin(), 0) << "the first soldiers after start-up wear skin 0";
  EXPECT_EQ(b->SkinCharacter()->TypeSkin(), 0);
  eng::Destroy(a->GetObject());
  eng::Destroy(b->GetObject());
  Frames(1);
  // Once the last guard is gone the index falls back to -1, meaning that no skin is chosen. That
  // is what makes the next guard draw one.
  EXPECT_EQ(Soldier::SharedSkinIndex(), -1);
  Soldier* c = Guard({0, 0, 0}, nullptr);
  Soldier* d = Guard({2, 0, 0}, nullptr);
  Frames(1);
  // The count is an exclusive upper bound. The new skin may happen to be 0 again, so the test
  // checks its range and that both guards agree, not that it differs from the old one.
  const int count = SkinCountOf(c->SkinCharacter());
  EXPECT_GE(c->SkinCharacter()->TypeSkin(), 0);
  EXPECT_LT(c->SkinCharacter()->TypeSkin(), count);
  EXPECT_EQ(c->SkinCharacter()->TypeSkin(), d->SkinCharacter()->TypeSkin());
}

TEST_F(SoldierTest, CoffinRoomGuardsDanceInOneSkinDrawnAnewEachShowing) {
  eng::Object* main = eng::CreateObject("Main");
  world.BeginBuild();
  eng::Object* room = BuildCoffinRoom(*main);
  world.EndBuild();
  EXPECT_FALSE(room->ActiveSelf()) << "hidden until a level is lost";
  // The argument true includes inactive children, which is needed because the room is still hidden
  // at this point.
  auto guards = room->GetComponentsInChildren<SoldierCoffin>(true);
  ASSERT_EQ(static_cast<int>(guards.size()), kCoffinRoomGuards);
  // Several showings are needed to prove that hiding the room clears the skin and showing it picks
  // a valid one again. Two draws may be equal, so the skins of different showings are not
  // compared.
  for (int showing = 0; showing < 3; ++showing) {
    SCOPED_TRACE(showing);
    room->SetActive(true);
    Frames(2);
    const int skin = SoldierCoffin::SharedSkinIndex();
    EXPECT_GE(skin, 0);
    for (SoldierCoffin* g : guards) {
      EXPECT_EQ(g->SkinCharacter()->TypeSkin(), skin);
      // The dance number must be in the animator again after every reactivation, and it is each
      // guard's own value, unlike the skin, which they share.
      EXPECT_EQ(g->GetAnimator()->GetInteger(SoldierCoffin::DanceValueHash()), g->danceValue);
      EXPECT_TRUE(g->GetAnimator()->KeepStateOnDisable());
    }
    room->SetActive(false);
    Frames(1);
    EXPECT_EQ(SoldierCoffin::SharedSkinIndex(), -1);
  }
}

}  // namespace
}  // namespace game::test
