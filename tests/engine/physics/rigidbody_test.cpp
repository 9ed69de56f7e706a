// Rigidbody: force modes, torque, explosions, kinematic switching, drag, frozen axes, sleep and poses.
#include "eng/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_fixture.h"

using namespace physics_test;
using eng::ForceMode;

namespace {

// A 2 kg ball of radius 0.5 floating in empty space (inertia 0.4 m r^2 = 0.2).
eng::Rigidbody* FreeBall(const std::string& name, const eng::Vec3& at) {
  eng::Object* o = eng::CreateObject(name);
  o->GetTransform()->SetPosition(at);
  o->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
  auto* rb = o->AddComponent<eng::Rigidbody>();
  rb->SetMass(2.0f);
  // With gravity and angular drag off, the velocities read by the tests come from their own
  // pushes.
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0.0f);
  return rb;
}

}  // namespace

TEST_F(PhysicsTest, TheFourForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float linear;   // speed after one 0.02 s step from a push of 10 on a 2 kg body
    float angular;  // spin after one step from a torque of 1 (inertia 0.2)
  };
  // Force and Impulse divide by mass or inertia, while Force and Acceleration are spread over the
  // step time. A push of 10 on 2 kg therefore gives 0.1, 0.2, 5 and 10 in the order of the rows.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f, 1.0f / 0.2f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f, 1.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f, 1.0f / 0.2f},
      {ForceMode::VelocityChange, 10.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Fresh();
    eng::Rigidbody* rb = FreeBall("ball", {0, 0, 0});
    rb->AddForce({10, 0, 0}, c.mode);
    rb->AddTorque({0, 1, 0}, c.mode);
    Steps(1);
    // The tolerance is absolute for speeds up to 1 and grows with the speed above that.
    EXPECT_NEAR(rb->Velocity().x, c.linear, 1e-3f * std::max(1.0f, c.linear));
    EXPECT_NEAR(rb->AngularVelocity().y, c.angular, 2e-3f * std::max(1.0f, c.angular));
    // A continuous force lasts one step only.
    Steps(1);
    // A force kept for the second step would double the speed, for example from 0.1 to 0.2.
    EXPECT_NEAR(rb->Velocity().x, c.linear, 1e-3f * std::max(1.0f, c.linear));
  }
}

TEST_F(PhysicsTest, AForceAtAnOffsetPointAlsoSpinsTheBody) {
  eng::Rigidbody* rb = FreeBall("ball", {0, 0, 0});
  // The velocities are read without a step, so an impulse must act at once: 1 / 2 kg = 0.5 along
  // Z, and a spin of -0.5 / 0.2 = -2.5 about Y.
  rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->Velocity().z, 0.5f, 1e-4f);
  EXPECT_NEAR(rb->AngularVelocity().y, -0.5f * 1.0f / 0.2f,
              1e-3f);  // r x J = (0.5,0,0) x (0,0,1) = (0,-0.5,0)
}

TEST_F(PhysicsTest, ExplosionsPushAwayFallingOffLinearlyAndLiftWithTheUpwardsModifier) {
  // Falloff uses the distance to the ball's surface, not its centre: 2.5 - 0.5 = 2, a share of 1 -
  // 2 / 10 = 0.8, and a speed of 10 * 0.8 / 2 = 4. The far ball gets a share of 0.4 and a speed of
  // 2.
  eng::Rigidbody* near = FreeBall("near", {2.5f, 0, 0});    // closest point 2 from the centre
  eng::Rigidbody* far = FreeBall("far", {6.5f, 0, 0});      // 6
  eng::Rigidbody* beyond = FreeBall("beyond", {0, 0, 11});  // 10.5, outside
  eng::Rigidbody* lifted = FreeBall("lifted", {-2.5f, 0, 0});
  for (eng::Rigidbody* rb : {near, far, beyond})
    rb->AddExplosionForce(10.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
  // The modifier moves the centre down to (0, -2, 0) for the direction only. From there to the
  // closest point (-2, 0, 0) the push goes 2 left and 2 up, a ratio of 1, while its speed stays 4.
  lifted->AddExplosionForce(10.0f, {0, 0, 0}, 10.0f, 2.0f, ForceMode::Impulse);
  EXPECT_NEAR(near->Velocity().x, 10.0f * (1.0f - 0.2f) / 2.0f, 1e-3f);
  EXPECT_NEAR(far->Velocity().x, 10.0f * (1.0f - 0.6f) / 2.0f, 1e-3f);
  EXPECT_NEAR(near->Velocity().y, 0.0f, 1e-5f);
  EXPECT_EQ(beyond->Velocity(), eng::Vec3(0.0f));
  // The lowered centre tilts the push upwards; the size still follows the true distance.
  const eng::Vec3 v = lifted->Velocity();
  EXPECT_LT(v.x, 0.0f);
  EXPECT_GT(v.y, 0.0f);
  EXPECT_NEAR(v.y / -v.x, 2.0f / 2.0f, 1e-3f);
  EXPECT_NEAR(glm::length(v), 10.0f * (1.0f - 0.2f) / 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, SwitchingKinematicOnAndOffStopsAndRestartsSimulation) {
  eng::Rigidbody* rb = Ball("ball", {0, 10, 0});
  rb->SetIsKinematic(true);
  Steps(25);
  EXPECT_NEAR(rb->GetTransform()->Position().y, 10.0f, 1e-5f);
  // If this impulse were stored, the 1 kg ball would shoot up at 100 m/s once it became dynamic
  // and the fall below would not match.
  rb->AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
  rb->SetIsKinematic(false);
  Steps(25);
  const float fell = 10.0f - rb->GetTransform()->Position().y;
  // Half a second of free fall from rest: 0.5 * 9.81 * 0.25 = 1.23. Starting from rest also shows
  // that no speed built up during the kinematic steps.
  EXPECT_NEAR(fell, 0.5f * 9.81f * 0.5f * 0.5f, 0.05f);
  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->Velocity(), eng::Vec3(0.0f));
  const float held = rb->GetTransform()->Position().y;
  Steps(25);
  EXPECT_NEAR(rb->GetTransform()->Position().y, held, 1e-5f);
}

TEST_F(PhysicsTest, TurningCollisionDetectionOffLetsABodyFallThroughWithoutStoppingIt) {
  Ground(5.0f);
  eng::Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
  ball->SetVelocity({1, 0, 0});
  Steps(2);
  const eng::Vec3 v = ball->Velocity();
  ball->SetDetectCollisions(false);
  // Read before the next step, so this checks the switch itself and not the motion that follows
  // it.
  EXPECT_EQ(ball->Velocity(), v);
  Steps(25);
  EXPECT_LT(ball->GetTransform()->Position().y, -0.5f);
  // The setting belongs to the ball, so the ground can still be hit. The ray needs some collider
  // below x = 0.5.
  EXPECT_TRUE(eng::Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}));  // queries still see the ground
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndPushesDynamicBodies) {
  Ground();
  eng::BoxCollider* pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
  auto* kin = pusher->GetObject()->AddComponent<eng::Rigidbody>();
  kin->SetIsKinematic(true);
  eng::Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
  Steps(5);
  for (int i = 0; i < 25; ++i) {
    // Each target is built from the position reached in the step before, so a move that arrived
    // late would leave the total short of 25 * 0.08 = 2.
    kin->MovePosition(kin->Position() + eng::Vec3(0.08f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(pusher->GetTransform()->Position().x, -2.0f + 25 * 0.08f, 1e-4f);
  // The pusher ends at x = 0 with its front face at 0.5, so a ball of radius 0.5 must have its
  // centre near 1 or beyond. The bound of 0.9 leaves some slack.
  EXPECT_GT(ball->GetTransform()->Position().x, 0.9f);
}

TEST_F(PhysicsTest, DragSlowsByExpMinusDragPerSecond) {
  eng::Rigidbody* rb = FreeBall("ball", {0, 0, 0});
  rb->SetDrag(1.0f);
  rb->SetVelocity({10, 0, 0});
  Steps(50);
  // 50 steps are one second, giving 10 / e = 3.68. Multiplying by 1 - 0.02 in each step would give
  // 3.64, which the tolerance of 0.02 rejects.
  EXPECT_NEAR(rb->Velocity().x, 10.0f * std::exp(-1.0f), 0.02f);
}

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
  Ground();
  eng::Rigidbody* rb = Ball("ball", {0, 3, 0});
  // Y position and all rotation are locked but X stays free, so the push of 1 m/s must still carry
  // the body 0.5 in 25 steps.
  rb->SetConstraints(eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation);
  rb->AddTorque({0, 0, 5}, ForceMode::Impulse);
  rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Steps(25);
  EXPECT_NEAR(rb->GetTransform()->Position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(rb->GetTransform()->Position().x, 0.5f, 0.01f);
  EXPECT_NEAR(glm::length(rb->AngularVelocity()), 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, ASleepingBodyStaysPutUntilWokenOrPushed) {
  eng::Rigidbody* rb = Ball("ball", {0, 5, 0});
  // The ball hangs in mid-air, so gravity would move it at once if it were simulated. Staying at y
  // = 5 proves that sleep holds it.
  rb->Sleep();
  Steps(10);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_NEAR(rb->GetTransform()->Position().y, 5.0f, 1e-5f);
  rb->WakeUp();
  Steps(10);
  EXPECT_FALSE(rb->IsSleeping());
  // Ten steps are 0.2 s, in which the woken ball falls about 0.2, to roughly 4.8.
  EXPECT_LT(rb->GetTransform()->Position().y, 4.9f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyKeepingItsVelocity) {
  eng::Rigidbody* rb = FreeBall("ball", {0, 0, 0});
  rb->SetVelocity({1, 0, 0});
  Steps(1);
  rb->GetTransform()->SetPosition({5, 5, 5});
  Steps(1);
  // The next step starts from the new place and still applies the old velocity: 5 + 1 * 0.02 =
  // 5.02.
  EXPECT_NEAR(rb->Position().x, 5.02f, 1e-4f);
  EXPECT_NEAR(rb->Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, GravityCanBeRaisedAndRestoredAtRunTime) {
  eng::Rigidbody* rb = Ball("ball", {0, 100, 0});
  EXPECT_EQ(eng::Physics::Gravity(), eng::Vec3(0, -9.81f, 0));
  eng::Physics::SetGravity({0, -30, 0});
  Steps(50);
  EXPECT_NEAR(rb->Velocity().y, -30.0f, 0.05f);
  eng::Physics::SetGravity({0, -9.81f, 0});
  Steps(50);
  // The speed gained under the stronger gravity is kept, and one more second at 9.81 adds to it,
  // giving -39.81.
  EXPECT_NEAR(rb->Velocity().y, -30.0f - 9.81f, 0.05f);
}

TEST_F(PhysicsTest, ABodyMovesItsChildCollidersAndWritesItsPoseBack) {
  Ground();
  eng::Object* root = eng::CreateObject("cart");
  root->GetTransform()->SetPosition({0, 2, 0});
  for (float x : {-1.0f, 1.0f}) {
    eng::Object* wheel = eng::CreateObject("wheel", root);
    wheel->GetTransform()->SetLocalPosition({x, 0, 0});
    wheel->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
  }
  auto* rb = root->AddComponent<eng::Rigidbody>();
  // Read before any step, so the centre of mass must already come from the child colliders. The
  // equal wheels at x = -1 and 1 balance at 0.
  EXPECT_NEAR(rb->WorldCenterOfMass().x, 0.0f, 1e-5f);
  Steps(100);
  // The root has no collider of its own; it comes to rest one wheel radius, 0.5, above the ground.
  EXPECT_NEAR(root->GetTransform()->Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(root->GetTransform()->Rotation().w, 1.0f, 1e-3f);  // rests level on both wheels
  for (const auto& wheel : root->Children()) {
    EXPECT_EQ(wheel->GetComponent<eng::SphereCollider>()->AttachedRigidbody(), rb);
  }
}

TEST_F(PhysicsTest, NonFiniteInputIsRefusedWithALogLineAndTheWorldCarriesOn) {
  Ground();
  eng::Rigidbody* rb = Ball("ball", {0, 0.5f, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  eng::LogCapture log;
  rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
  rb->SetVelocity({0, nan, 0});
  rb->MovePosition({0, 0, nan});
  eng::Physics::SetGravity({0, nan, 0});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Rigidbody::AddForce: force is not finite"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Rigidbody::SetVelocity: velocity is not finite"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Rigidbody::MovePosition: position is not finite"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Physics::SetGravity: gravity is not finite"));
  // A transform broken before the body was ever built, and again while it rests.
  rb->GetTransform()->SetPosition({nan, 0, 0});
  Steps(5);
  rb->GetTransform()->SetPosition({0, nan, 0});
  Steps(5);
  // One line for each broken transform, although five steps follow each one, so the same bad pose
  // is not reported again in every step.
  EXPECT_EQ(log.Count("PhysicsSystem: body transform: position is not finite"), 2);
  EXPECT_TRUE(std::isfinite(rb->Position().x));
  // The refused poses leave the body where it last was, resting on the ground at y = 0.5.
  EXPECT_NEAR(rb->Position().y, 0.5f, 0.02f);
  EXPECT_EQ(eng::Physics::Gravity(), eng::Vec3(0, -9.81f, 0));
}
