// Death effects: the ragdoll switch of a contestant and the blood splash and pool.
#include "character_fixture.h"
#include "characters/blood_controller.h"
#include "characters/ragdoll_controller.h"
#include "content/characters/blood_effects.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/particle_system.h"

namespace game::test {
namespace {

// Switches the ragdoll on twice in a row, so a call that toggled instead of setting the state
// would leave it off and fail here.
TEST_F(CharacterTest, TurningTheRagdollOnTwiceKeepsItOnAndOffGivesTheAnimatorBack) {
  Ground();
  Character* c = Contestant<Character>("Falling", {0, 0, 0}, true);
  Frames(2);
  // The controller sits on the contestant's first child, not on the object that holds the
  // Character, so this lookup depends on the order of the children.
  auto* ragdoll = c->GetTransform()->GetChild(0)->GetObject()->GetComponent<RagdollController>();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_FALSE(ragdoll->Active());
  // Asserted rather than expected, because the loops over this list would pass without checking
  // anything if it were empty.
  ASSERT_EQ(ragdoll->RagdollRigidbodies().size(), 11u);
  ASSERT_NE(ragdoll->Hip(), nullptr);
  ASSERT_NE(ragdoll->Head(), nullptr);
  for (eng::Rigidbody* rb : ragdoll->RagdollRigidbodies()) EXPECT_TRUE(rb->IsKinematic());

  ragdoll->SetRagdollActive(true);
  ragdoll->SetRagdollActive(true);
  // Ten frames are 0.2 s at 50 frames a second, so the state has to hold while the world's systems
  // update, not just straight after the call.
  Frames(10);
  EXPECT_FALSE(c->Animator()->Enabled());
  for (eng::Rigidbody* rb : ragdoll->RagdollRigidbodies()) {
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_TRUE(rb->DetectCollisions());
  }
  // No frame runs between this call and the checks, so switching off has to take effect within the
  // call itself.
  ragdoll->SetRagdollActive(false);
  EXPECT_TRUE(c->Animator()->Enabled());
  for (eng::Rigidbody* rb : ragdoll->RagdollRigidbodies()) EXPECT_TRUE(rb->IsKinematic());
}

// Builds the doll by hand: one limb, an animator and a list holding a single body. The controller
// has to switch both from that list alone.
TEST_F(CharacterTest, APlainListOfLimbsSwitchesWithoutARagdollRig) {
  world.BeginBuild();
  eng::Object* doll = eng::CreateObject("Doll");
  auto* animator = doll->AddComponent<eng::Animator>();
  eng::Object* arm = eng::CreateObject("Arm", doll);
  arm->AddComponent<eng::BoxCollider>();
  auto* body = arm->AddComponent<eng::Rigidbody>();
  auto* controller = doll->AddComponent<RagdollController>();
  // Filled before EndBuild, because the body is checked right after it without a frame in between,
  // so the controller needs its list by then.
  controller->ragdollRigidbodies.emplace_back(body);
  world.EndBuild();
  EXPECT_TRUE(body->IsKinematic()) << "the authored state (off) applies on creation";
  EXPECT_TRUE(animator->Enabled());
  controller->SetRagdollActive(true);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_FALSE(animator->Enabled());
}

class BloodTest : public CharacterTest {
 protected:
  // Builds a controller with a hidden pool decal beneath it and, if asked, a splash effect.
  // Everything is wired between BeginBuild and EndBuild, so the references are set before the
  // component comes to life.
  BloodController* Blood(bool withSplash, eng::Object* parent = nullptr) {
    world.BeginBuild();
    eng::Object* o = eng::CreateObject("Blood", parent);
    auto* blood = o->AddComponent<BloodController>();
    eng::Object* decal = eng::CreateObject("Pool", o);
    decal->SetActive(false);
    blood->blood = decal;
    if (withSplash) {
      eng::ParticleSettings settings;
      settings.loop = false;
      settings.duration = 0.2f;
      // With no play on awake, a playing effect later proves that SplashBlood started it. With a
      // zero rate, the burst is the only source of drops.
      settings.playOnAwake = false;
      settings.rateOverTime = 0;
      settings.bursts = {{0, 20, 1, 0.1f}};
      blood->bloodSplashFX = eng::CreateObject("Splash", o)->AddComponent<eng::ParticleSystem>(settings);
    }
    world.EndBuild();
    return blood;
  }
};

// Steps through the sequence and reads the effect's scale just after each change: 2 at the start,
// then 1, 0.9 and 0.7 at 0.42, 0.72 and 1.02 s.
TEST_F(BloodTest, ASplashBurstsFiveTimesMoreShrinkingFromTwiceTheSize) {
  BloodController* blood = Blood(true);
  eng::ParticleSystem* fx = blood->bloodSplashFX.Get();
  blood->SplashBlood();
  EXPECT_TRUE(blood->IsSplashing());
  EXPECT_EQ(fx->GetTransform()->LocalScale(), eng::Vec3(2.0f));
  EXPECT_TRUE(fx->IsPlaying());
  // 21 frames of 0.02 s, one frame past the change expected at 0.4 s. The scale is compared
  // exactly, so it must be set in steps and not blended.
  world.Advance(0.42f, kDt);
  EXPECT_EQ(fx->GetTransform()->LocalScale(), eng::Vec3(1.0f));
  world.Advance(0.3f, kDt);
  EXPECT_EQ(fx->GetTransform()->LocalScale(), eng::Vec3(0.9f));
  world.Advance(0.3f, kDt);
  EXPECT_EQ(fx->GetTransform()->LocalScale(), eng::Vec3(0.7f));
  // This brings the total to 1.52 s, by which time the routine has to have ended on its own.
  world.Advance(0.5f, kDt);
  EXPECT_FALSE(blood->IsSplashing());
}

// The shipped splash runs through its effect once: it starts 0.4 s in, carries on across the plays
// instead of restarting, and jumps to twice its playback time on the third; each stretch sprays once.
TEST_F(BloodTest, TheSplashSequencePlaysOnFromItsPlaybackTimeAndDoublesIt) {
  // Uses the shipped template through the pool instead of the Blood helper, because the timings
  // below belong to the shipped effect.
  eng::Object* o = eng::Pool::Current()->Spawn(BloodSplashTemplate(), {0, 1, 0}, eng::kIdentity);
  auto* blood = o->GetComponent<BloodController>();
  eng::ParticleSystem* fx = blood->bloodSplashFX.Get();
  ASSERT_NE(fx, nullptr);
  blood->SplashBlood();
  // Read before any frame has run, so the 0.4 s offset has to be applied inside SplashBlood.
  EXPECT_NEAR(fx->Time(), 0.4f, 1e-4f);
  EXPECT_EQ(fx->ParticleCount(), 0) << "nothing before the first stretch's burst";
  struct Moment {
    float at;        // seconds of the sequence
    float playback;  // the effect's playback time there
    float scale;     // its scale
  };
  // Playback is the 0.4 s start plus the elapsed time, so 0.38 s gives 0.78 s. At about 0.7 s it
  // has reached 1.1 s and is doubled to 2.2 s, and 0.04 s later it reads 2.24 s. From there it
  // runs on at normal pace, to 3.2 s at 1.7 s.
  const Moment moments[] = {
      {0.38f, 0.78f, 2.0f},  // before the second play
      {0.42f, 0.82f, 1.0f},  // the second play carries on (a restart would be near 0)
      {0.74f, 2.24f, 0.9f},  // the third doubled 1.1 s to 2.2 s
      {1.04f, 2.54f, 0.7f}, {1.44f, 2.94f, 0.7f}, {1.7f, 3.2f, 0.7f},  // the end of the effect
  };
  float now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // Advance takes a length of time, not a moment, so the rows must stay in rising order.
    world.Advance(m.at - now, kDt);
    now = m.at;
    // The tolerance is just over one 0.02 s frame, which lets a play fall one frame early or late.
    EXPECT_NEAR(fx->Time(), m.playback, 0.021f);
    EXPECT_EQ(fx->GetTransform()->LocalScale(), eng::Vec3(m.scale));
    // The first spray is all there and none has fallen yet (drops live at least 0.35 s).
    if (m.at < 0.4f) {
      EXPECT_EQ(fx->ParticleCount(), 24);
    }
  }
  EXPECT_FALSE(blood->IsSplashing());
}

TEST_F(BloodTest, NoSplashEffectMeansNoSplashAndNoRoutine) {
  BloodController* blood = Blood(false);
  blood->SplashBlood();
  EXPECT_FALSE(blood->IsSplashing());
}

// Sprays under a parented controller, then moves and finally destroys the parent. The decal
// survives both only because spraying detaches it.
TEST_F(BloodTest, ASprayedPoolStaysWhereItLandedWhenTheVictimMovesOrGoes) {
  eng::Object* victim = eng::CreateObject("Victim");
  BloodController* blood = Blood(false, victim);
  blood->SprayBlood({2, 0, 3});
  eng::Object* decal = blood->blood.Get();
  EXPECT_TRUE(decal->ActiveInHierarchy());
  EXPECT_EQ(decal->GetTransform()->Parent(), nullptr);
  // The decal may be turned about the vertical axis only, and by whole degrees, so that it lies
  // flat.
  const eng::Vec3 yaw = decal->GetTransform()->EulerAngles();
  EXPECT_EQ(yaw.x, 0.0f);
  EXPECT_EQ(yaw.y, std::round(yaw.y));
  victim->GetTransform()->SetPosition({10, 0, 0});
  EXPECT_EQ(decal->GetTransform()->Position(), eng::Vec3(2, 0, 3));
  // A reference can report that its object is gone, whereas the raw pointer could not be tested
  // after the destroy.
  const eng::Ref<eng::Object> pool(decal);
  eng::Destroy(victim);
  Frames(1);
  ASSERT_FALSE(pool.IsNull());
  EXPECT_EQ(pool->GetTransform()->Position(), eng::Vec3(2, 0, 3));
}

TEST_F(BloodTest, ThePooledSplashComesBackWithItsPoolEvenAfterTheLastOneWasUnloaded) {
  eng::Pool& pool = *eng::Pool::Current();
  const eng::Template& fx = BloodSplashTemplate();
  eng::Object* o = pool.Spawn(fx, {1, 0, 1}, eng::kIdentity);
  auto* blood = o->GetComponent<BloodController>();
  blood->SplashBlood();
  blood->SprayBlood({1, 0, 1});
  // Keeps hold of this particular decal, since the controller's own field refers to a different
  // one after the next spawn.
  eng::Ref<eng::Object> sprayed = blood->blood;
  world.Advance(3.1f, kDt);
  EXPECT_FALSE(pool.IsSpawned(o)) << "taken back by its timer";
  EXPECT_FALSE(sprayed.IsNull()) << "the pool stays in the world";
  eng::Destroy(sprayed.Get());  // its level goes
  Frames(1);
  eng::Object* again = pool.Spawn(fx, {0, 0, 0}, eng::kIdentity);
  // The pool must hand back the same object. The checks below still use the controller fetched
  // from the first spawn, so they mean nothing otherwise.
  ASSERT_EQ(again, o);
  ASSERT_NE(blood->blood.Get(), nullptr);
  EXPECT_EQ(blood->blood->GetTransform()->Parent(), o->GetTransform());
  // The replacement decal starts hidden under the effect, as the first one did, until the next
  // spray shows it.
  EXPECT_FALSE(blood->blood->ActiveSelf());
  blood->SprayBlood({0, 0, 2});
  EXPECT_TRUE(blood->blood->ActiveInHierarchy());
}

}  // namespace
}  // namespace game::test
