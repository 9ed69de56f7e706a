// Agents on the walkable mesh: arrival at the stopping distance, unreachable targets, stopping, separation,
// turning, warps and moves by other code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/nav/nav_mesh.h"
#include "eng/nav/nav_mesh_agent.h"
#include "eng/nav/nav_mesh_system.h"

namespace {
using eng::NavMeshAgent;
using eng::Vec3;

constexpr float kDt = 1.0f / 60.0f;

float Flat(const Vec3& a, const Vec3& b) {
  return glm::length(glm::vec2{a.x - b.x, a.z - b.z});
}
float Yaw(const eng::Transform& t) {
  const Vec3 f = t.Forward();
  return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

// The "has it arrived" reading game code makes: no request in flight, within the stopping distance,
// and either pathless or standing still.
bool Reached(const NavMeshAgent& a) {
  if (a.PathPending() || a.RemainingDistance() > a.StoppingDistance()) return false;
  return !a.HasPath() || a.Velocity() == Vec3{0.0f};
}

class NavAgentTest : public ::testing::Test {
 protected:
  // A 24 x 24 floor with a 4 x 4 crate in the middle; `pen` adds a closed fence around (8, 0, 8).
  void Build(bool pen = false) {
    eng::NavGeometry g;
    g.AddFloor({0, 0, 0}, {24, 24});
    g.AddObstacle({{0, 1, 0}, {2, 1, 2}, eng::kIdentity});
    if (pen) {
      g.AddObstacle({{8, 1, 6}, {2.5f, 1, 0.2f}, eng::kIdentity});
      g.AddObstacle({{8, 1, 10}, {2.5f, 1, 0.2f}, eng::kIdentity});
      g.AddObstacle({{6, 1, 8}, {0.2f, 1, 2.5f}, eng::kIdentity});
      g.AddObstacle({{10, 1, 8}, {0.2f, 1, 2.5f}, eng::kIdentity});
    }
    ASSERT_TRUE(nav_.BuildFrom(g));
  }
  NavMeshAgent* Spawn(Vec3 at, float radius = 0.4f) {
    eng::Object* o = eng::CreateObject("Bot" + std::to_string(count_++));
    o->GetTransform()->SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->SetRadius(radius);
    return a;
  }
  // Runs frames until `done` or `seconds` pass; returns the seconds taken (or -1).
  template <typename F>
  float RunUntil(float seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      world_.Frame(kDt);
      if (done()) return static_cast<float>(i + 1) * kDt;
    }
    return -1;
  }

  eng::World world_;
  eng::NavMeshSystem& nav_ = eng::NavMeshSystem::Install(world_);
  int count_ = 0;
};

TEST_F(NavAgentTest, ReachesTargetAroundTheCrateAndArrivesByTheStoppingDistance) {
  Build();
  for (float stopping : {0.0f, 1.5f}) {
    SCOPED_TRACE(stopping);
    NavMeshAgent* a = Spawn({-8, 0, 0.3f});
    a->SetStoppingDistance(stopping);
    const Vec3 target{8, 0, 0};
    ASSERT_TRUE(a->SetDestination(target));
    EXPECT_TRUE(a->PathPending());
    // While the request is in flight the distance is an honest straight-line guess, not 0.
    EXPECT_NEAR(a->RemainingDistance(), 16.0f, 0.5f);
    EXPECT_FALSE(Reached(*a));

    bool enteredCrate = false;
    const float took = RunUntil(12, [&] {
      const Vec3 p = a->GetTransform()->Position();
      enteredCrate |= std::fabs(p.x) < 2.0f && std::fabs(p.z) < 2.0f;
      return Reached(*a);
    });
    ASSERT_GT(took, 0) << "never arrived; remaining " << a->RemainingDistance();
    // 16 m and a detour at 3.5 m/s, braking included.
    EXPECT_LT(took, 7.5f);
    EXPECT_FALSE(enteredCrate);
    EXPECT_TRUE(a->HasPath());
    EXPECT_FALSE(a->PathIsPartial());
    EXPECT_EQ(a->Velocity(), Vec3(0.0f));
    const float gap = Flat(a->GetTransform()->Position(), target);
    EXPECT_LE(gap, stopping + 0.1f);
    EXPECT_GE(gap, stopping - 0.3f);
    // Arrived, it still reports the way that is left, not zero and not more than its stopping distance.
    EXPECT_NEAR(a->RemainingDistance(), gap, 0.3f);
    EXPECT_LE(a->RemainingDistance(), stopping + 1e-4f);
    // Arrived heading roughly along +X (the last leg of the path).
    EXPECT_GT(a->GetTransform()->Forward().x, 0.7f);
    eng::DestroyImmediate(a->GetObject());
  }
}

TEST_F(NavAgentTest, FencedOffTargetEndsAtTheNearestReachablePoint) {
  Build(/*pen=*/true);
  NavMeshAgent* a = Spawn({-8, 0, -8});
  ASSERT_TRUE(a->SetDestination({8, 0, 8}));
  bool inside = false;
  const float took = RunUntil(15, [&] {
    const Vec3 p = a->GetTransform()->Position();
    inside |= std::fabs(p.x - 8) < 2.0f && std::fabs(p.z - 8) < 2.0f;
    return Reached(*a);
  });
  ASSERT_GT(took, 0);
  EXPECT_FALSE(inside);
  EXPECT_TRUE(a->PathIsPartial());
  const Vec3 end = a->Destination();
  EXPECT_FALSE(std::fabs(end.x - 8) < 2.0f && std::fabs(end.z - 8) < 2.0f);
  EXPECT_LT(Flat(end, {8, 0, 8}), 3.5f);
  EXPECT_LT(Flat(a->GetTransform()->Position(), end), 0.1f);
}

TEST_F(NavAgentTest, TargetFarOffTheMeshIsRefusedAndTheAgentStays) {
  Build();
  NavMeshAgent* a = Spawn({-8, 0, 0});
  world_.Frame(kDt);
  const Vec3 before = a->GetTransform()->Position();
  eng::LogCapture log;
  EXPECT_FALSE(a->SetDestination({500, 0, 500}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "NavMeshAgent.SetDestination: no walkable point near (500, 0, 500) for Bot0"));
  world_.Advance(1.0f, kDt);
  EXPECT_FALSE(a->HasPath());
  EXPECT_FALSE(a->PathPending());
  EXPECT_EQ(a->RemainingDistance(), 0.0f);
  EXPECT_TRUE(Reached(*a));
  EXPECT_LT(Flat(a->GetTransform()->Position(), before), 1e-3f);
}

TEST_F(NavAgentTest, AgentWithoutAMeshRefusesDestinationsUntilOneIsBuilt) {
  NavMeshAgent* a = Spawn({2, 0, 6});
  eng::LogCapture log;
  EXPECT_FALSE(a->SetDestination({3, 0, 6}));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning, "NavMeshAgent.SetDestination: Bot0 is not on a walkable mesh"));
  EXPECT_FALSE(a->IsOnNavMesh());
  Build();
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_TRUE(a->SetDestination({3, 0, 6}));
}

TEST_F(NavAgentTest, StoppedAgentBrakesToAStandKeepsItsPathAndResumes) {
  Build();
  NavMeshAgent* a = Spawn({-8, 0, 6});
  ASSERT_TRUE(a->SetDestination({8, 0, 6}));
  world_.Advance(1.0f, kDt);
  EXPECT_GT(glm::length(a->Velocity()), 2.0f);
  a->SetIsStopped(true);
  world_.Advance(1.0f, kDt);
  EXPECT_EQ(a->Velocity(), Vec3(0.0f));
  const Vec3 held = a->GetTransform()->Position();
  world_.Advance(0.5f, kDt);
  EXPECT_EQ(a->GetTransform()->Position(), held);
  EXPECT_TRUE(a->HasPath());
  EXPECT_GT(a->RemainingDistance(), 5.0f);
  a->SetIsStopped(false);
  EXPECT_GT(RunUntil(10, [&] { return Reached(*a); }), 0);
  EXPECT_LT(Flat(a->GetTransform()->Position(), {8, 0, 6}), 0.1f);
}

TEST_F(NavAgentTest, AgentsPushEachOtherApartWithAvoidanceOff) {
  Build();
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < 8; ++i) {
    NavMeshAgent* a = Spawn({-8.0f + 0.05f * static_cast<float>(i), 0, -8});
    a->SetAvoidance(eng::NavAvoidance::None);
    crowd.push_back(a);
  }
  for (NavMeshAgent* a : crowd) ASSERT_TRUE(a->SetDestination({-6, 0, -6}));
  world_.Advance(6.0f, kDt);
  float closest = 1e9f;
  for (size_t i = 0; i < crowd.size(); ++i) {
    for (size_t j = i + 1; j < crowd.size(); ++j) {
      closest =
          std::min(closest, Flat(crowd[i]->GetTransform()->Position(), crowd[j]->GetTransform()->Position()));
    }
  }
  // Bodies of radius 0.4: they may squeeze a little but never stand inside each other.
  EXPECT_GT(closest, 0.8f * 0.8f);
}

TEST_F(NavAgentTest, TurnsTowardsTheVelocityAtTheAngularSpeed) {
  Build();
  NavMeshAgent* a = Spawn({-8, 0, 8});
  a->SetAngularSpeed(90);
  ASSERT_TRUE(a->SetDestination({8, 0, 8}));
  world_.Advance(0.5f, kDt);
  // From facing +Z to facing +X is 90 degrees: half a second gets about half way.
  EXPECT_NEAR(Yaw(*a->GetTransform()), 45.0f, 8.0f);
  world_.Advance(1.0f, kDt);
  EXPECT_NEAR(Yaw(*a->GetTransform()), 90.0f, 2.0f);
}

TEST_F(NavAgentTest, WarpAndOutsideMovesTeleportTheAgent) {
  Build();
  NavMeshAgent* a = Spawn({-8, 0, -8});
  world_.Frame(kDt);
  ASSERT_TRUE(a->Warp({5, 0, -5}));
  EXPECT_LT(Flat(a->GetTransform()->Position(), {5, 0, -5}), 0.01f);
  // Another component placing the object: the agent carries on from there instead of snapping back.
  a->GetTransform()->SetPosition({-5, 0, 5});
  world_.Advance(0.5f, kDt);
  EXPECT_LT(Flat(a->GetTransform()->Position(), {-5, 0, 5}), 0.01f);
  ASSERT_TRUE(a->SetDestination({-3, 0, 5}));
  EXPECT_GT(RunUntil(5, [&] { return Reached(*a); }), 0);
  EXPECT_LT(Flat(a->GetTransform()->Position(), {-3, 0, 5}), 0.1f);
  EXPECT_FALSE(a->Warp({300, 0, 0}));
}

}  // namespace
