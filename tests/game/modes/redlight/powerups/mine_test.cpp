// Mines: what lights the fuse, the fuse's timing and sound, and a blast that hurts every root once.
#include <gtest/gtest.h>

#include "../hazard_world.h"
#include "content/redlight/rlgl_hazards.h"
#include "eng/audio/audio_source.h"
#include "eng/physics/sphere_collider.h"
#include "modes/redlight/powerups/mine.h"

namespace game::test {
namespace {

// Tests come at the mine from two sides: calling Explode() shows the blast alone, while Trigger()
// or a touching collider brings in the fuse. The mine is destroyed by its blast, so whatever a
// test needs from it afterwards is copied or put in a handle beforehand.
class MineTest : public HazardWorld {
 protected:
  Mine* PlaceMine(eng::Vec3 at, float fuse = 1.5f) {
    world.BeginBuild();
    eng::Object* o = eng::Instantiate(redlight::MineTemplate(), at, eng::kIdentity);
    world.EndBuild();
    Mine* mine = o->GetComponent<Mine>();
    mine->triggerTime = fuse;
    return mine;
  }
  eng::Rigidbody* FreeBody(eng::Vec3 at, int colliders) {
    eng::Object* o = eng::CreateObject("Loose");
    o->SetLayer(3);
    o->GetTransform()->SetPosition(at);
    auto* body = o->AddComponent<eng::Rigidbody>();
    // Without gravity, the speed read after a blast comes from the push alone.
    body->SetUseGravity(false);
    for (int i = 0; i < colliders; ++i) {
      eng::Object* part = eng::CreateObject("Part", o);
      part->SetLayer(3);
      // Three parts sit at heights 0, 0.3 and 0.6 with radius 0.1, so they stay apart while all
      // belonging to the parent's one body.
      part->GetTransform()->SetLocalPosition({0, 0.3f * static_cast<float>(i), 0});
      part->AddComponent<eng::SphereCollider>()->SetRadius(0.1f);
    }
    return body;
  }
};

TEST_F(MineTest, BlastHurtsEachRootOnceHoweverManyOfItsCollidersAreInRange) {
  Mine* mine = PlaceMine({0, 0, 0});
  // The raw pointer is kept only as an address to compare with the attacker; the handle beside it
  // tells whether the mine still exists.
  const eng::Object* mineRaw = mine->GetObject();
  eng::Ref<eng::Object> mineObject(mine->GetObject());
  HitProbe* many = Probe({2, 0.5f, 0}, {{0, 0, 0}, {0, 0.6f, 0}, {0.6f, 0, 0}});
  HitProbe* one = Probe({-2, 0.5f, 0});
  HitProbe* far = Probe({9, 0.5f, 0});
  eng::Rigidbody* looseOne = FreeBody({0, 0.5f, 2}, 1);
  eng::Rigidbody* looseMany = FreeBody({0, 0.5f, -2}, 3);
  Frames(2);

  const float force = mine->force;
  mine->Explode();
  Frames(2);

  ASSERT_EQ(many->hits.size(), 1u);
  EXPECT_EQ(one->hits.size(), 1u);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_EQ(many->hits[0].attacker, mineRaw);
  EXPECT_NEAR(eng::Length(many->hits[0].force), force, 1e-3f);
  EXPECT_GT(many->hits[0].force.x, 0.0f);
  // A free body takes one push whatever its colliders: the three-part body moves like the one-part one.
  const float speedOne = eng::Length(looseOne->Velocity());
  const float speedMany = eng::Length(looseMany->Velocity());
  ASSERT_GT(speedOne, 0.1f);
  // Three pushes instead of one would take the ratio well past 1.25; the tolerance covers the
  // parts lying at different distances from the mine.
  EXPECT_NEAR(speedMany / speedOne, 1.0f, 0.25f);
  EXPECT_FALSE(mineObject) << "the mine is gone after its blast";
}

TEST_F(MineTest, BlastKillsContestantsInRangeButNotTheSafeOnes) {
  Ground();
  eng::Object* field = eng::CreateObject("Field");
  RLGLBot* near = Bot("Near", {1.5f, 0.1f, 0}, field);
  RLGLBot* safe = Bot("Safe", {-1.5f, 0.1f, 0});
  RLGLBot* away = Bot("Away", {12, 0.1f, 0});
  Seconds(1.2f);  // past the first second of invincibility
  // Near and Safe both stand 1.5 from the mine, so only this flag can spare one of them; Away is
  // spared by its distance of 12.
  safe->SetIsSafe(true);
  eng::Ref<RLGLBot> nearRef(near), safeRef(safe), awayRef(away);
  Mine* mine = PlaceMine({0, 0, 0});
  Frames(1);

  mine->Explode();
  Frames(2);

  EXPECT_TRUE(!nearRef || nearRef->IsDead());
  // A contestant killed by mistake is gone by now: a handle, so that shows as a failure, not a crash.
  for (const eng::Ref<RLGLBot>& spared : {safeRef, awayRef}) {
    ASSERT_TRUE(spared) << "killed and removed";
    EXPECT_FALSE(spared->IsDead()) << spared->GetObject()->Name();
  }
}

TEST_F(MineTest, OnlyMovingThingsOffTheDefaultLayerLightTheFuse) {
  struct Case {
    const char* name;
    int layer;
    bool isStatic;
    bool lights;
  };
  // The default-layer toucher does move and the static one is off the default layer, so each
  // refusal has a single cause.
  for (const Case& c : {Case{"contestant layer", 7, false, true}, Case{"default layer", 0, false, false},
                        Case{"static obstacle", 9, true, false}}) {
    SCOPED_TRACE(c.name);
    Mine* mine = PlaceMine({0, 0, 0});
    eng::Object* o = eng::CreateObject("Toucher");
    o->SetLayer(c.layer);
    o->SetStatic(c.isStatic);
    o->GetTransform()->SetPosition({6, 0.3f, 0});
    if (!c.isStatic) o->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    o->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.5f));
    Frames(2);
    // The toucher first spends two frames 6 units away, so its arrival on the mine is a fresh
    // contact.
    o->GetTransform()->SetPosition({0, 0.3f, 0});
    Frames(3);
    EXPECT_EQ(mine->IsExploding(), c.lights);
    eng::Destroy(o);
    eng::Destroy(mine->GetObject());
    Frames(1);
  }
}

TEST_F(MineTest, FuseBurnsItsTimeOnceAndOnlyTheTwoSecondFusePlaysAtFullPitch) {
  for (const float fuse : {2.0f, 1.5f}) {
    SCOPED_TRACE(fuse);
    Mine* mine = PlaceMine({0, 0, 0}, fuse);
    eng::Ref<Mine> ref(mine);
    eng::Ref<eng::AudioSource> sound(mine->audioSource.Get());
    HitProbe* probe = Probe({1.5f, 0.5f, 0});
    Frames(1);

    mine->Trigger();
    Seconds(0.5f);
    mine->Trigger();  // touched again while burning: nothing new
    ASSERT_TRUE(sound);
    EXPECT_FLOAT_EQ(sound->Pitch(), fuse == 2.0f ? 1.0f : 0.5f);
    EXPECT_EQ(sound->GetTransform()->Parent(), nullptr) << "the sound leaves the mine";

    // For the 1.5 fuse this stops at 1.4 seconds, and the 0.2 below reaches 1.6. Had the second
    // Trigger() restarted the fuse, the blast would come at 2.0 and the mine would still be there.
    Seconds(fuse - 0.5f - 0.1f);
    EXPECT_TRUE(ref) << "not before the fuse has burnt";
    EXPECT_TRUE(probe->hits.empty());
    Seconds(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(probe->hits.size(), 1u);
    EXPECT_TRUE(sound) << "the sound outlives the mine";
    eng::Destroy(probe->GetObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace game::test
