// Queries: rays, sphere casts and overlaps against shapes, masks and triggers.
#include "eng/physics/physics.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/physics/capsule_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/mesh_collider.h"
#include "physics_fixture.h"

using namespace physics_test;
using eng::QueryTriggerInteraction;

namespace {

// A layer of the test's own, named the way a game names its layers.
constexpr int kObstacleLayer = 9;

// The name has to be set before the mask is built, because GetMask leaves out unknown names and
// logs an error. The result is 1 << 9, or 512, and calling this again in another test is harmless.
uint32_t ObstacleMask() {
  eng::LayerMask::SetLayerName(kObstacleLayer, "Obstacle");
  return eng::LayerMask::GetMask({"Obstacle"});
}

std::shared_ptr<eng::MeshData> UnitCube() {
  auto mesh = std::make_shared<eng::MeshData>();
  // The low three bits of the index choose the sign of x, y and z: index 5 is binary 101 and gives
  // (0.5, -0.5, 0.5). The face table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // Counter-clockwise seen from outside (normals point out).
  const uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  // Splits each four-cornered face into two triangles and reverses the table's order while doing
  // so. The first row gives 0, 6, 2, whose normal is -X, outwards for the face at x = -0.5.
  // Changing either the table or this order alone would turn the faces inside out.
  for (const auto& f : faces) mesh->indices.insert(mesh->indices.end(), {f[0], f[2], f[1], f[0], f[3], f[2]});
  return mesh;
}

}  // namespace

TEST_F(PhysicsTest, RaysHitEachShapeKindAtItsSurfaceWithTheFacingNormal) {
  struct Case {
    std::string name;
    std::function<void(eng::Object*)> build;
    float distance;  // along +X from (-10, 0, z)
    eng::Vec3 normal;
    float z = 0.0f;
  };
  const float s2 = std::sqrt(2.0f);
  const std::vector<Case> cases = {
      {"box",
       [](eng::Object* o) {
         // The half size is 1, so a ray from x = -10 meets the face at x = -1 after 9.
         o->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 2});
       },
       9.0f,
       {-1, 0, 0}},
      {"turned box",
       [](eng::Object* o) {
         // Turned by 45 degrees, the box has a vertical edge at x = -1.414, z = 0. At z = 0.5 the
         // surface lies at x = -(1.414 - 0.5), which gives 10.5 - 1.414 = 9.086. Aiming beside the
         // edge meets one face, so the normal is unambiguous.
         o->GetTransform()->SetEulerAngles({0, 45, 0});
         o->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 2});
       },
       10.5f - s2,
       {-1 / s2, 0, 1 / s2},
       0.5f},
      {"scaled sphere",
       [](eng::Object* o) {
         // The scale multiplies the radius: 2 * 0.75 = 1.5, and 10 - 1.5 = 8.5.
         o->GetTransform()->SetLocalScale({2, 2, 2});
         o->AddComponent<eng::SphereCollider>()->SetRadius(0.75f);
       },
       8.5f,
       {-1, 0, 0}},
      {"capsule side",
       [](eng::Object* o) { o->AddComponent<eng::CapsuleCollider>()->SetRadius(0.5f); },
       9.5f,
       {-1, 0, 0}},
      {"capsule end",
       [](eng::Object* o) {
         auto* c = o->AddComponent<eng::CapsuleCollider>();
         c->SetDirection(0);
         // Height counts the caps, so the tip is at x = -1.5 and the distance is 8.5. Were the
         // caps added on top, it would be 8.
         c->SetHeight(3.0f);
         c->SetRadius(0.5f);
       },
       8.5f,
       {-1, 0, 0}},
      {"convex mesh",
       [](eng::Object* o) {
         auto* m = o->AddComponent<eng::MeshCollider>();
         m->SetMesh(UnitCube());
         m->SetConvex(true);
       },
       9.5f,
       {-1, 0, 0}},
      {"triangle mesh",
       [](eng::Object* o) { o->AddComponent<eng::MeshCollider>()->SetMesh(UnitCube()); },
       9.5f,
       {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    eng::Object* o = eng::CreateObject(c.name);
    c.build(o);
    const eng::Vec3 origin(-10, 0, c.z);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(origin, {1, 0, 0}, hit));
    EXPECT_EQ(hit.GetObject(), o);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    EXPECT_NEAR(hit.point.x, -10.0f + c.distance, 0.02f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 0.02f);
    // A ray that stops 0.05 short of the surface must miss, which shows that the length limit is
    // applied.
    EXPECT_FALSE(eng::Physics::Raycast(origin, {1, 0, 0}, c.distance - 0.05f));
    EXPECT_FALSE(eng::Physics::Raycast(origin, {-1, 0, 0}));
    // This also holds for the triangle mesh, where the ray meets the +X face from behind, so back
    // faces must not count as hits.
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f));  // starts inside
  }
}

// The four boxes stand in line along +Z at 3, 4, 5 and 6. A ray returns the nearest one that
// passes the filters, so the name it reports shows which boxes were skipped.
TEST_F(PhysicsTest, RaysFollowTheLayerMaskAndTheTriggerRule) {
  Box("trigger", {0, 0, 3}, {1, 1, 1})->SetIsTrigger(true);
  Box("ignored", {0, 0, 4}, {1, 1, 1}, eng::layers::kIgnoreRaycast);
  Box("solid", {0, 0, 5}, {1, 1, 1});
  Box("obstacle", {0, 0, 6}, {1, 1, 1}, kObstacleLayer);
  struct Case {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    std::string expected;
  };
  const uint32_t obstacleOnly = ObstacleMask();
  // With the default layers and triggers ignored, the ray passes the boxes at 3 and 4 and hits
  // "solid" at 5. An explicit Ignore or Collide wins over the global switch, which counts only
  // under UseGlobal.
  const Case cases[] = {
      {eng::LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "trigger"},
      {eng::LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "solid"},
      {eng::LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "solid"},
      {eng::LayerMask::kEverything, QueryTriggerInteraction::Ignore, true, "ignored"},
      {eng::LayerMask::kEverything, QueryTriggerInteraction::Collide, false, "trigger"},
      {obstacleOnly, QueryTriggerInteraction::Collide, true, "obstacle"},
      {eng::LayerMask::Bit(12), QueryTriggerInteraction::Collide, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    eng::Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    eng::RaycastHit hit;
    const bool found = eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.triggers);
    EXPECT_EQ(found ? hit.GetObject()->Name() : std::string(), c.expected);
  }
}

TEST_F(PhysicsTest, RaycastAllSortsNearestFirstAndTheBufferKeepsTheNearest) {
  // The boxes are created out of order, so results returned in creation order would fail the
  // sorting check.
  for (int i : {4, 1, 3, 2}) Box(fmt::format("b{}", i), {0, 0, 2.0f * i}, {1, 1, 1});
  const auto all = eng::Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(all[static_cast<size_t>(i)].GetObject()->Name(), fmt::format("b{}", i + 1));
  eng::RaycastHit two[2];
  // Four boxes are hit, but the return value counts the entries written, so it stops at the
  // buffer's capacity of 2.
  ASSERT_EQ(eng::Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, two, 2), 2);
  EXPECT_EQ(two[0].GetObject()->Name(), "b1");
  EXPECT_EQ(two[1].GetObject()->Name(), "b2");
}

TEST_F(PhysicsTest, SphereCastReportsTheDistanceTheSphereTravelsBeforeTouching) {
  // The wall's near face is at z = 9. A sphere of radius 0.5 touches it with its centre at 8.5, so
  // distance follows the centre while the hit point lies on the face.
  Box("wall", {0, 0, 10}, {4, 4, 2});
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::SphereCast({1.5f, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 0.01f);
  EXPECT_NEAR(hit.point.z, 9.0f, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
  // The sphere reaches down to x = 2.1 and the wall ends at x = 2, so it passes by.
  EXPECT_FALSE(eng::Physics::SphereCast({2.6f, 0, 0}, 0.5f, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, OverlapsFindTouchingCollidersIntoTheCallersBuffer) {
  Box("box", {0, 0, 0}, {2, 2, 2});
  Box("trigger", {3, 0, 0}, {1, 1, 1})->SetIsTrigger(true);
  Box("far", {10, 0, 0}, {1, 1, 1}, kObstacleLayer);
  eng::Rigidbody* body = Ball("ball", {0, 3, 0});
  body->SetUseGravity(false);
  eng::Collider* found[8] = {};
  // Exact shapes: the sphere just reaches the box's edge region, not its AABB corner.
  EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({1.6f, 1.6f, 0}, 0.8f, found, 8), 0);
  // The box's edge is at (1, 1). From (1.6, 1.6) it is 0.849 away, beyond the radius of 0.8; from
  // (1.5, 1.5) it is 0.707 away and within it. A test on bounding boxes would report both.
  EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({1.5f, 1.5f, 0}, 0.8f, found, 8), 1);
  EXPECT_EQ(found[0]->GetObject()->Name(), "box");
  // The trigger's nearest point is 1.41 away and the ball's surface about 1.62, both inside the
  // radius of 2. Triggers are included unless the call asks otherwise.
  EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({1.5f, 1.5f, 0}, 2.0f, found, 8), 3);  // box, trigger, ball
  EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({1.5f, 1.5f, 0}, 2.0f, found, 8, eng::LayerMask::kEverything,
                                                QueryTriggerInteraction::Ignore),
            2);
  // Three colliders match, yet the result is 1, so a full buffer does not tell the caller whether
  // more were found.
  EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({1.5f, 1.5f, 0}, 2.0f, found, 1), 1);  // capacity holds
  EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({5, 0, 0}, 20.0f, found, 8, ObstacleMask()), 1);
  EXPECT_EQ(found[0]->GetObject()->Name(), "far");
  // The capsule lies along y = 3 and reaches down to 2.6, above the box's top at 1, so it meets
  // only the ball.
  EXPECT_EQ(eng::Physics::OverlapCapsuleNonAlloc({-3, 3, 0}, {3, 3, 0}, 0.4f, found, 8), 1);
  EXPECT_EQ(found[0]->AttachedRigidbody(), body);
  EXPECT_EQ(
      eng::Physics::OverlapCapsuleNonAlloc({-3, 3, 0}, {3, 3, 0}, 0.4f, found, 8, ~eng::LayerMask::Bit(0)),
      0);
  // Capsules against the box: straight through it, just into its top, just clear of it.
  struct Case {
    float y;
    int expected;
  };
  // The box's top is at y = 1. With radius 0.4 the capsule's underside is at 0.95 for height 1.35,
  // an overlap of 0.05, and at 1.05 for height 1.45, a gap of 0.05.
  for (const Case c : {Case{0.0f, 1}, Case{1.35f, 1}, Case{1.45f, 0}}) {
    EXPECT_EQ(eng::Physics::OverlapCapsuleNonAlloc({-0.5f, c.y, 0}, {0.5f, c.y, 0}, 0.4f, found, 8,
                                                   eng::LayerMask::Bit(0), QueryTriggerInteraction::Ignore),
              c.expected)
        << "capsule at height " << c.y;
  }
}

TEST_F(PhysicsTest, ALayerChangeIsSeenByTheNextQueryAtOnce) {
  eng::BoxCollider* box = Box("box", {0, 0, 5}, {1, 1, 1});
  const uint32_t obstacles = ObstacleMask();
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, obstacles));
  // No step runs between the change and the next ray, so the query must not wait for the
  // simulation to pick up the new layer.
  box->GetObject()->SetLayer(kObstacleLayer);
  EXPECT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, obstacles));
  box->GetObject()->SetLayer(eng::layers::kIgnoreRaycast);
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(LayerMask, NamesTheBuiltInLayersAndBuildsMasksFromNames) {
  EXPECT_EQ(eng::LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(eng::LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(eng::LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(eng::LayerMask::NameToLayer("Objects"), -1) << "the engine names only its built-in layers";
  eng::LayerMask::SetLayerName(kObstacleLayer, "Obstacle");
  EXPECT_EQ(eng::LayerMask::NameToLayer("Obstacle"), 9);
  EXPECT_EQ(eng::LayerMask::NameToLayer("Nope"), -1);
  eng::LogCapture log;
  // The unknown name adds no bit and does not spoil the others: 16 + 512 = 528. The capture is
  // created before this call so that it sees the error.
  EXPECT_EQ(eng::LayerMask::GetMask({"Water", "Obstacle", "Nope"}), (1u << 4) | (1u << 9));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "LayerMask::GetMask: no layer named \"Nope\""));
  EXPECT_EQ(eng::LayerMask::kDefaultRaycastLayers & (1u << 2), 0u);
}
