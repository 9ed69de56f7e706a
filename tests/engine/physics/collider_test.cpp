// Colliders: pair ignoring and its end with the collider, the layer matrix, run-time layer changes,
// triggers, bounds and nearest points, and mesh colliders.
#include "eng/physics/collider.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/physics/capsule_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/mesh_collider.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

float Height(const eng::Rigidbody* rb) {
  return rb->GetTransform()->Position().y;
}

}  // namespace

TEST_F(PhysicsTest, IgnoredPairsPassThroughAndRestoringWithinAFrameKeepsThemColliding) {
  struct Case {
    bool ignore;
    bool restoreAtOnce;
    bool fallsThrough;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.ignore << c.restoreAtOnce);
    Fresh();
    eng::BoxCollider* floor = Ground(5.0f);
    eng::Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    Steps(5);  // resting, pair already formed
    auto* sphere = ball->GetObject()->GetComponent<eng::SphereCollider>();
    if (c.ignore) eng::Physics::IgnoreCollision(sphere, floor);
    if (c.restoreAtOnce) eng::Physics::IgnoreCollision(sphere, floor, false);
    // The pair is passed in the opposite order from the calls above, so the answer must not depend
    // on argument order.
    EXPECT_EQ(eng::Physics::GetIgnoreCollision(floor, sphere), c.ignore && !c.restoreAtOnce);
    Steps(50);
    // A held ball stays near 0.5. A released one falls for 50 steps of 0.02 s, about 4.9 m, which
    // takes it far below -1.
    EXPECT_EQ(Height(ball) < -1.0f, c.fallsThrough);
  }
}

TEST_F(PhysicsTest, TheLayerMatrixAndRunTimeLayerChangesDecideWhoCollides) {
  Ground(5.0f);
  eng::Rigidbody* stays = Ball("stays", {-2, 0.5f, 0});
  eng::Rigidbody* moved = Ball("moved", {2, 0.5f, 0});
  eng::Physics::IgnoreLayerCollision(0, 11);
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(11, 0));
  EXPECT_EQ(eng::Physics::GetLayerCollisionMask(11) & 1u, 0u);
  Steps(5);
  moved->GetObject()->SetLayer(11);  // resting on the ground when it changes
  Steps(1);
  // One step of free fall gives about -0.196 m/s, so the old contact must already be gone in the
  // first step after the layer change.
  EXPECT_LT(moved->Velocity().y, -0.1f);
  Steps(50);
  EXPECT_LT(Height(moved), -1.0f);
  EXPECT_NEAR(Height(stays), 0.5f, 0.02f);
  // The ball stays on layer 11; only the matrix entry is restored. It has fallen below the ground
  // by now, so it is put back above it with its speed cleared.
  eng::Physics::IgnoreLayerCollision(0, 11, false);
  moved->SetPosition({2, 0.5f, 0});
  moved->SetVelocity({0, 0, 0});
  Steps(30);
  EXPECT_NEAR(Height(moved), 0.5f, 0.02f);
}

TEST_F(PhysicsTest, TriggersAndDisabledCollidersDoNotStopBodies) {
  eng::BoxCollider* trigger = Box("trigger", {0, -0.5f, 0}, {10, 1, 10});
  trigger->SetIsTrigger(true);
  eng::BoxCollider* off = Box("off", {0, -3.5f, 0}, {10, 1, 10});
  off->SetEnabled(false);
  eng::BoxCollider* floor = Box("floor", {0, -6.5f, 0}, {10, 1, 10});
  eng::Rigidbody* ball = Ball("ball", {0, 1, 0});
  Steps(100);
  // The lowest box has its top at -6, so the ball rests at -5.5. Stopping on the trigger would
  // give 0.5, and on the disabled box -2.5.
  EXPECT_NEAR(Height(ball), -5.5f, 0.03f);
  // Turning the trigger solid at run time makes it block.
  trigger->SetIsTrigger(false);
  ball->SetPosition({0, 1, 0});
  ball->SetVelocity({0, 0, 0});
  Steps(60);
  EXPECT_NEAR(Height(ball), 0.5f, 0.03f);
  (void)floor;
}

TEST_F(PhysicsTest, BoundsAndNearestPointsFollowTheShape) {
  eng::BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2});
  box->GetTransform()->SetEulerAngles({0, 45, 0});
  const eng::Bounds b = box->GetBounds();
  // Half extents of 1 turned by 45 degrees about Y reach cos 45 + sin 45 = 1.414 along X, while Y
  // is unchanged.
  EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-3f);
  // Nearest point on the turned box to a point straight out along +X is its corner.
  const eng::Vec3 corner = box->ClosestPoint({5, 0, 0});
  EXPECT_NEAR(corner.x, std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(corner.z, 0.0f, 1e-3f);
  EXPECT_EQ(box->ClosestPoint({0.2f, 0.3f, 0}), eng::Vec3(0.2f, 0.3f, 0));  // inside
  eng::Object* o = eng::CreateObject("capsule");
  o->GetTransform()->SetPosition({0, 0, 10});
  auto* cap = o->AddComponent<eng::CapsuleCollider>();
  cap->SetHeight(4.0f);
  cap->SetRadius(0.5f);
  const eng::Vec3 top = cap->ClosestPoint({0, 10, 10});
  EXPECT_NEAR(top.y, 2.0f, 1e-3f);
  // The height of 4 includes the round caps, so the straight part spans y from -1.5 to 1.5. At 0.5
  // the nearest point lies straight sideways, one radius out.
  const eng::Vec3 side = cap->ClosestPoint({3, 0.5f, 10});
  EXPECT_NEAR(side.x, 0.5f, 1e-3f);
  EXPECT_NEAR(side.y, 0.5f, 1e-3f);
  EXPECT_NEAR(cap->GetBounds().Size().y, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, MeshCollidersHoldBodiesAndAConvexMeshFallsOnIt) {
  // A flat 20 x 20 triangle floor, and a convex tetrahedron-ish piece dropped onto it.
  auto floor = std::make_shared<eng::MeshData>();
  floor->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Both triangles are wound so that the cross product of their edges points up, towards the
  // falling piece.
  floor->indices = {0, 2, 1, 0, 3, 2};
  eng::CreateObject("floor")->AddComponent<eng::MeshCollider>()->SetMesh(floor);
  auto piece = std::make_shared<eng::MeshData>();
  piece->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 0.6f, 0}};
  piece->indices = {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0};
  eng::Object* o = eng::CreateObject("piece");
  o->GetTransform()->SetPosition({0, 2, 0});
  auto* mesh = o->AddComponent<eng::MeshCollider>();
  mesh->SetMesh(piece);
  mesh->SetConvex(true);
  auto* rb = o->AddComponent<eng::Rigidbody>();
  Steps(120);
  // The piece's base vertices are at local y = 0, so its origin comes to rest at floor height.
  EXPECT_NEAR(Height(rb), 0.0f, 0.05f);
  EXPECT_NEAR(glm::length(rb->Velocity()), 0.0f, 0.05f);
  // Bad meshes are refused with a log line instead of being used.
  eng::LogCapture log;
  auto bad = std::make_shared<eng::MeshData>();
  bad->vertices = {{0, 0, 0}};
  bad->indices = {0, 0, 7};
  mesh->SetMesh(bad);
  EXPECT_TRUE(log.Contains("MeshCollider::SetMesh: index 7 past the 1 vertices"));
  // A refused mesh must leave the earlier one in place.
  EXPECT_EQ(mesh->Mesh(), piece);
}

// A collider that reuses a destroyed collider's handle slot starts with none of its ignore pairs,
// however the old one went: removed alone, with its object, or with its scene.
TEST_F(PhysicsTest, ACollidersIgnorePairsDieWithItAndNeverPassToTheNextOneInItsSlot) {
  enum class Gone { Component, Object, Scene };
  for (const Gone gone : {Gone::Component, Gone::Object, Gone::Scene}) {
    SCOPED_TRACE(static_cast<int>(gone));
    Fresh();
    eng::BoxCollider* floor = Ground(5.0f);
    eng::BoxCollider* other = Box("other", {20, 0, 0}, {1, 1, 1});
    eng::Scene& extra = World().CreateScene("extra");
    eng::Object* old = gone == Gone::Scene ? eng::CreateObject("old", extra) : eng::CreateObject("old");
    old->GetTransform()->SetPosition({10, 0, 0});
    auto* oldBox = old->AddComponent<eng::BoxCollider>();
    eng::Physics::IgnoreCollision(oldBox, floor);
    const uint32_t slot = oldBox->GetHandle().index;
    Steps(1);

    // Spare objects far from the rest: after the old collider goes, they take colliders one by one
    // until one lands in its slot, and that one is the ball.
    std::vector<eng::Object*> spares;
    for (int i = 0; i < 8; ++i) {
      spares.push_back(eng::CreateObject("spare"));
      spares.back()->GetTransform()->SetPosition({100.0f + 10.0f * static_cast<float>(i), 0, 0});
    }
    if (gone == Gone::Component) {
      eng::DestroyImmediate(oldBox);
    } else if (gone == Gone::Object) {
      eng::DestroyImmediate(old);
    } else {
      World().UnloadSceneAsync(&extra);
      Steps(2);
    }
    eng::SphereCollider* sphere = nullptr;
    for (eng::Object* spare : spares) {
      auto* candidate = spare->AddComponent<eng::SphereCollider>();
      if (candidate->GetHandle().index != slot) continue;
      sphere = candidate;
      break;
    }
    ASSERT_NE(sphere, nullptr);  // the case only shows anything in the same slot
    eng::Object* ball = sphere->GetObject();
    ball->GetTransform()->SetPosition({0, 0.5f, 0});
    sphere->SetRadius(0.5f);
    auto* rb = ball->AddComponent<eng::Rigidbody>();
    // An ignore pair of its own, so the ball takes part in pair filtering at all.
    eng::Physics::IgnoreCollision(sphere, other);
    EXPECT_FALSE(eng::Physics::GetIgnoreCollision(sphere, floor));
    Steps(50);
    EXPECT_NEAR(Height(rb), 0.5f, 0.05f);
  }
}
