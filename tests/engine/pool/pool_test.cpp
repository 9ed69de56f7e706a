// Object pool: reuse, hooks, timed despawn, clearing, and instances destroyed behind its back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/scene.h"
#include "eng/core/time.h"
#include "eng/pool/pool.h"

namespace {

// Shared by all probes, since the pool's template builds them without handing them a place to
// record. Tests clear it before each phase so that a comparison covers one phase's calls in exact
// order.
std::vector<std::string> gEvents;

class Probe : public eng::Behaviour, public eng::IPoolable {
 public:
  void Awake() override { gEvents.push_back("awake"); }
  void OnEnable() override { gEvents.push_back("enable"); }
  void OnDisable() override { gEvents.push_back("disable"); }
  void OnSpawned() override { gEvents.push_back("spawned"); }
  void OnDespawned() override { gEvents.push_back("despawned"); }
};

class PoolTest : public ::testing::Test {
 protected:
  // The world is declared before the pool reference, so it is already constructed when the pool is
  // installed into it.
  PoolTest() : pool(eng::Pool::Install(world)) {
    gEvents.clear();
    bullet.path = "Fx/Bullet";
    // Runs when the pool needs a new instance and not when it reuses a parked one, so the counter
    // tells the two apart even where pointers cannot.
    bullet.build = [this](eng::Object& root) {
      ++builds;
      root.AddComponent<Probe>();
      // A scale other than 1 shows whether a reused instance gets its template's scale back or
      // merely a default one.
      root.GetTransform()->SetLocalScale(eng::Vec3(0.5f));
      eng::CreateObject("trail", &root);
    };
    // Has no probe and does not touch the counter, so sparks leave the event log and the build
    // count to the bullets.
    spark.path = "Fx/Spark";
    spark.build = [](eng::Object&) {};
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1f);
  }

  eng::World world;
  eng::Pool& pool;
  eng::Template bullet;
  eng::Template spark;
  int builds = 0;
};

TEST_F(PoolTest, DespawnedInstanceIsReusedPlacedAndHookedAgain) {
  eng::Object* parent = eng::CreateObject("gun");
  eng::Object* first = pool.Spawn(bullet, {1, 2, 3}, eng::kIdentity);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(pool.IsSpawned(first));
  EXPECT_EQ(gEvents, (std::vector<std::string>{"awake", "enable", "spawned"}));
  first->GetTransform()->SetLocalScale(eng::Vec3(3.0f));  // a user enlarges it

  gEvents.clear();
  pool.Despawn(first);
  EXPECT_FALSE(pool.IsSpawned(first));
  EXPECT_FALSE(first->ActiveSelf());
  // A parked instance moves to the kept scene, which is why it can survive the unloading of the
  // scene it was used in.
  EXPECT_EQ(first->GetScene(), &world.KeptScene());
  EXPECT_EQ(gEvents, (std::vector<std::string>{"despawned", "disable"}));
  pool.Despawn(first);  // a second return is ignored
  EXPECT_EQ(gEvents.size(), 2u);

  gEvents.clear();
  const eng::Quat turn = eng::Euler(0, 90, 0);
  eng::Object* again = pool.Spawn(bullet, {4, 5, 6}, turn, parent);
  EXPECT_EQ(again, first);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(again->Parent(), parent);
  EXPECT_LT(eng::Distance(again->GetTransform()->Position(), {4, 5, 6}), 1e-5f);
  EXPECT_LT(eng::Angle(again->GetTransform()->Rotation(), turn), 0.01f);
  EXPECT_EQ(again->GetTransform()->LocalScale(), eng::Vec3(0.5f));
  // No "awake" this time: reuse enables the same object again, so set-up that each use needs
  // belongs in OnSpawned or OnEnable, not in Awake.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"enable", "spawned"}));

  // Without a parent it lands in the active scene, not the keep-across-loads one.
  pool.Despawn(again);
  eng::Object* loose = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  EXPECT_EQ(loose->Parent(), nullptr);
  EXPECT_EQ(loose->GetScene(), world.ActiveScene());
  // The first instance is still in use, so the pool has nothing parked and must build a second
  // one.
  EXPECT_NE(pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity), loose);
  EXPECT_EQ(builds, 2);
}

TEST_F(PoolTest, TimedDespawnRunsOnGameTimeOnceAndNeverHitsALaterSpawn) {
  eng::Object* b = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  pool.Despawn(b, 0.5f);
  pool.Despawn(b, 2.0f);  // the earlier request stands
  // Four frames make 0.4 s, just short of the 0.5 s timer. The five frames at time scale zero add
  // nothing, and the single frame after them completes the 0.5 s. Had the 2 s request replaced the
  // first, the object would still be spawned then.
  Frames(4);
  EXPECT_TRUE(pool.IsSpawned(b));
  eng::Time::SetTimeScale(0.0f);
  Frames(5);
  EXPECT_TRUE(pool.IsSpawned(b));
  eng::Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_FALSE(pool.IsSpawned(b));
  EXPECT_EQ(pool.ParkedCount(bullet), 1);

  // A timer left over from a use that ended early must not cut the next use short.
  eng::Object* c = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  pool.Despawn(c, 0.3f);
  pool.Despawn(c);
  // The same object comes back, so a timer that remembered just the pointer would hit this new
  // use. Five frames, 0.5 s, run well past the old 0.3 s timer.
  eng::Object* d = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  ASSERT_EQ(d, c);
  Frames(5);
  EXPECT_TRUE(pool.IsSpawned(d));

  pool.Despawn(d, 0.2f);
  pool.CancelDespawn(d);
  Frames(5);
  EXPECT_TRUE(pool.IsSpawned(d));
}

TEST_F(PoolTest, InstancesDestroyedElsewhereAreForgotten) {
  world.SetBuildScenes({{"main", nullptr}, {"level", nullptr}});
  world.LoadSceneNow(0);
  eng::Scene* level = world.LoadSceneNow(1);
  // Spawns without a parent land in the active scene, so this puts the bullets into the level that
  // is unloaded below.
  world.SetActiveScene(level);

  eng::Object* parked = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  // Both are spawned before either is returned; otherwise this call would hand back the first one
  // again.
  eng::Object* inLevel = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  pool.Despawn(parked);
  pool.Despawn(inLevel, 1.0f);
  // These references turn false once their object is destroyed, whereas the raw pointers would
  // dangle and must not be read after the unload.
  eng::Ref<eng::Object> parkedRef(parked);
  eng::Ref<eng::Object> levelRef(inLevel);

  world.UnloadSceneAsync(level);
  Frames(1);
  EXPECT_FALSE(levelRef);
  EXPECT_TRUE(parkedRef);  // parked under the pool root, which outlives scene loads
  Frames(12);              // the pending timer finds nothing to park

  eng::Object* shot = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  EXPECT_EQ(shot, parkedRef.Get());
  // Destroyed directly, without telling the pool. The next spawn must therefore give a live
  // object, and the spawned count must be 1, not 2.
  eng::Destroy(shot);
  Frames(1);
  eng::Object* next = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(pool.IsSpawned(next));
  EXPECT_EQ(pool.SpawnedCount(bullet), 1);
  EXPECT_EQ(pool.ParkedCount(bullet), 0);
}

TEST_F(PoolTest, DespawnAllAndClearWorkPerTemplate) {
  eng::Object* b1 = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  eng::Object* b2 = pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  eng::Object* s1 = pool.Spawn(spark, {0, 0, 0}, eng::kIdentity);
  pool.DespawnAll(bullet);
  EXPECT_FALSE(pool.IsSpawned(b1));
  EXPECT_FALSE(pool.IsSpawned(b2));
  EXPECT_TRUE(pool.IsSpawned(s1));
  EXPECT_EQ(pool.ParkedCount(bullet), 2);

  eng::Ref<eng::Object> r1(b1);
  eng::Ref<eng::Object> rs(s1);
  // Clearing takes in the two parked bullets but leaves the spark, which belongs to another
  // template. The objects are checked one frame later, when their destruction has taken effect.
  pool.Clear(bullet);
  Frames(1);
  EXPECT_FALSE(r1);
  EXPECT_TRUE(rs);
  EXPECT_EQ(pool.ParkedCount(bullet), 0);
  pool.Spawn(bullet, {0, 0, 0}, eng::kIdentity);
  // Two builds at the start plus one now, because the cleared bullets can no longer be reused.
  EXPECT_EQ(builds, 3);

  // Without a template it covers all of them, including the spark and the bullet that are still
  // spawned.
  pool.Clear();
  Frames(1);
  EXPECT_FALSE(rs);
  EXPECT_EQ(pool.SpawnedCount(bullet), 0);
}

TEST_F(PoolTest, ForeignObjectsAndMissingPathsAreHandledWithALogLine) {
  // Must exist before the calls whose log lines it is asked about.
  eng::LogCapture capture;
  eng::Object* stranger = eng::CreateObject("stranger");
  eng::Ref<eng::Object> ref(stranger);
  pool.Despawn(stranger);
  EXPECT_TRUE(capture.Contains("Pool::Despawn: stranger did not come from the pool; destroying it"));
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(pool.Spawn("Fx/Nothing", {0, 0, 0}, eng::kIdentity), nullptr);
  EXPECT_TRUE(capture.Contains("Pool::Spawn: no template at path (Fx/Nothing)"));
}

}  // namespace
