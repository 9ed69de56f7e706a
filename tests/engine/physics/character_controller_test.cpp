// CharacterController: collide-and-slide, steps, slopes, grounding, gravity, blocking and hit callbacks.
#include "eng/physics/character_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/physics/physics_listener.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Drives an upright capsule through small scenes of boxes and checks where it stops, what it
// climbs and which contacts it reports. Tests place the capsule by its foot, move it, then read
// the foot position back and compare it with a box face less the radius and skin. Walking is done
// by direct Move calls, so physics steps run only where a test asks for them. Tests that loop over
// cases call Fresh before building each scene. The recorder sits on the controller's own object
// and stores contacts for the test to inspect afterwards.
class HitRecorder : public eng::Behaviour, public eng::PhysicsListener {
 public:
  void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override { hits.push_back(hit); }
  // Grows with each callback and is not cleared here, so a count per move is only valid after a
  // single Move.
  std::vector<eng::ControllerColliderHit> hits;
};

// Must equal the controller's default skin width, because Controller() sets radius, height and
// centre but not the skin.
constexpr float kSkin = 0.08f;

class ControllerTest : public PhysicsTest {
 protected:
  eng::CharacterController* Controller(const eng::Vec3& foot, const std::string& name = "walker") {
    eng::Object* o = eng::CreateObject(name);
    o->GetTransform()->SetPosition(foot);
    auto* cc = o->AddComponent<eng::CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.8f);
    // Half of the 1.8 height, so the transform's position is the capsule's lowest point and can be
    // compared with floor heights.
    cc->SetCenter({0, 0.9f, 0});
    return cc;
  }
  // Walks `steps` fixed steps at `velocity`, with a little downward pull so it keeps to the ground.
  static void Walk(eng::CharacterController* cc, const eng::Vec3& velocity, int steps) {
    // One step is 0.02 s: the pull adds 0.04 m down, and a speed of 3 covers 0.06 m.
    for (int i = 0; i < steps; ++i) cc->Move((velocity + eng::Vec3(0, -2, 0)) * 0.02f);
  }
  static eng::Vec3 Foot(const eng::CharacterController* cc) { return cc->GetTransform()->Position(); }
};

}  // namespace

TEST_F(ControllerTest, SimpleMoveFallsUnderGravityThenStandsOnTheGroundAtSkinWidth) {
  Ground();
  auto* cc = Controller({0, 2.0f, 0});
  cc->GetObject()->AddComponent<Driver>([cc] { cc->SimpleMove({0, 0, 0}); });
  Steps(5);
  EXPECT_FALSE(cc->IsGrounded());
  // Five steps of 0.02 s make 0.1 s of free fall, about -0.98 m/s.
  EXPECT_NEAR(cc->Velocity().y, -9.81f * 0.1f, 0.05f);
  Steps(100);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(Foot(cc).y, kSkin, 0.005f);
  EXPECT_NEAR(cc->Velocity().y, 0.0f, 0.05f);
}

TEST_F(ControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
  Ground();
  Box("wall", {2.5f, 1.5f, 0}, {1, 3, 40});
  auto* cc = Controller({0, kSkin, 0});
  Walk(cc, {3, 0, 3}, 50);
  // The wall's near face is at 2.5 - 0.5 = 2.0, so the foot stops at 1.52 although 3 m was asked
  // for.
  EXPECT_NEAR(Foot(cc).x, 2.0f - 0.4f - kSkin, 0.01f);
  EXPECT_GT(Foot(cc).z, 2.7f);  // the along-wall part of the motion is kept
  EXPECT_TRUE(cc->Flags() & eng::kCollisionSides);
  EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(ControllerTest, ClimbsStepsUpToTheStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  // 0.28 and 0.33 sit just either side of the 0.3 step offset.
  for (const Case c : {Case{0.1f, true}, Case{0.28f, true}, Case{0.33f, false}, Case{0.8f, false}}) {
    SCOPED_TRACE(c.height);
    Fresh();
    Ground();
    Box("step", {0, c.height * 0.5f, 3.0f}, {10, c.height, 2});
    auto* cc = Controller({0, kSkin, 0});
    ASSERT_FLOAT_EQ(cc->StepOffset(), 0.3f);
    // Asks for 2.4 m, enough to pass the step's face at z = 2 but not its far edge at z = 4.
    Walk(cc, {0, 0, 2}, 60);
    if (c.climbs) {
      EXPECT_NEAR(Foot(cc).y, c.height + kSkin, 0.01f);
      EXPECT_GT(Foot(cc).z, 2.0f);
    } else {
      // Stopped in front of the step's face: no closer than touching, no farther than the skin.
      EXPECT_NEAR(Foot(cc).y, kSkin, 0.01f);
      EXPECT_LE(Foot(cc).z, 2.0f - 0.4f + 1e-3f);
      EXPECT_GE(Foot(cc).z, 2.0f - 0.4f - kSkin - 1e-3f);
    }
  }
}

TEST_F(ControllerTest, WalksUpSlopesWithinTheSlopeLimitOnly) {
  struct Case {
    float limit;
    float degrees;
    bool climbs;
  };
  // The default limit (45), then limits either side of it, each with slopes just within and beyond.
  for (const Case c : {Case{45.0f, 25.0f, true}, Case{45.0f, 40.0f, true}, Case{45.0f, 55.0f, false},
                       Case{45.0f, 70.0f, false}, Case{30.0f, 25.0f, true}, Case{30.0f, 35.0f, false},
                       Case{60.0f, 55.0f, true}, Case{60.0f, 65.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", slope " << c.degrees);
    Fresh();
    Ground();
    // A long slab tilted about X so that its top rises along +Z from z = 2.
    const float a = c.degrees * eng::kDeg2Rad;
    eng::BoxCollider* ramp = Box("ramp", {0, 0, 0}, {10, 1, 20});
    ramp->GetTransform()->SetRotation(eng::Euler(-c.degrees, 0, 0));
    const eng::Vec3 up = ramp->GetTransform()->Up();
    const eng::Vec3 along = ramp->GetTransform()->Forward();
    // Moving half the length along the slope and half the thickness down puts the lower edge of
    // the top face exactly at z = 2. The rotation has to be set first, since both directions are
    // read from it.
    ramp->GetTransform()->SetPosition(eng::Vec3(0, 0, 2) + along * 10.0f - up * 0.5f);
    auto* cc = Controller({0, kSkin, 0});
    // The 45 cases leave the limit unset, so they also check the default.
    if (c.limit != 45.0f) cc->SetSlopeLimit(c.limit);
    Walk(cc, {0, 0, 3}, 100);
    if (c.climbs) {
      EXPECT_GT(Foot(cc).y, 1.5f);
      // The slope's surface reaches height 1.5 at this z; for 25 degrees that is about 5.2.
      EXPECT_GT(Foot(cc).z, 2.0f + 1.5f / std::tan(a));
    } else {
      EXPECT_LT(Foot(cc).y, 0.35f);
      EXPECT_LT(Foot(cc).z, 2.0f);
    }
  }
}

TEST_F(ControllerTest, ReportsEachTouchedColliderOncePerMoveWithNormalsFacingIt) {
  eng::BoxCollider* ground = Ground();
  eng::BoxCollider* wall = Box("wall", {1.0f, 1.5f, 0}, {1, 3, 10});
  auto* cc = Controller({0, kSkin, 0});
  auto* recorder = cc->GetObject()->AddComponent<HitRecorder>();
  // Already touching the wall (gap below the skin) and pulled down onto the ground.
  cc->GetTransform()->SetPosition({0.5f - 0.4f - 0.05f, kSkin, 0});
  cc->Move(eng::Vec3(0.3f, -0.05f, 0.1f));
  ASSERT_EQ(recorder->hits.size(), 2u);
  const eng::ControllerColliderHit* g = nullptr;
  const eng::ControllerColliderHit* s = nullptr;
  // Matches hits by collider, so the order of reports doesn't matter. The pointers into the vector
  // stay valid because no further Move adds to it.
  for (const auto& h : recorder->hits) {
    EXPECT_EQ(h.controller, cc);
    if (h.collider == ground) g = &h;
    if (h.collider == wall) s = &h;
  }
  ASSERT_TRUE(g && s);
  EXPECT_NEAR(g->normal.y, 1.0f, 1e-3f);
  EXPECT_LT(g->moveDirection.y, 0.0f);
  EXPECT_NEAR(s->normal.x, -1.0f, 1e-3f);
  EXPECT_GT(s->moveDirection.x, 0.0f);
  EXPECT_NEAR(s->point.x, 0.5f, 0.01f);
}

TEST_F(ControllerTest, OtherControllersAndBodiesBlockItWithoutBeingPushedButTriggersAndIgnoredPairsDoNot) {
  enum class Kind { Controller, DynamicBody, Trigger, IgnoredBox };
  for (const Kind kind : {Kind::Controller, Kind::DynamicBody, Kind::Trigger, Kind::IgnoredBox}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Fresh();
    Ground();
    eng::Transform* obstacle = nullptr;
    if (kind == Kind::Controller) {
      obstacle = Controller({0, kSkin, 3.0f}, "other")->GetTransform();
    } else {
      eng::BoxCollider* box = Box("box", {0, 0.5f, 3.5f}, {2, 1, 1});
      if (kind == Kind::Trigger) box->SetIsTrigger(true);
      // A very light body, so even a slight push would show as movement.
      if (kind == Kind::DynamicBody) box->GetObject()->AddComponent<eng::Rigidbody>()->SetMass(0.1f);
      obstacle = box->GetTransform();
    }
    // Lets the obstacle settle before its position is recorded, so settling isn't mistaken for
    // being pushed.
    Steps(10);
    const eng::Vec3 before = obstacle->Position();
    auto* cc = Controller({0, kSkin, 0});
    if (kind == Kind::IgnoredBox)
      eng::Physics::IgnoreCollision(cc, obstacle->GetObject()->GetComponent<eng::Collider>());
    for (int i = 0; i < 60; ++i) {
      Walk(cc, {0, 0, 3}, 1);
      // Stepping after each move gives a pushed body the chance to travel.
      Steps(1);
    }
    EXPECT_NEAR(glm::length(obstacle->Position() - before), 0.0f, 0.01f);
    if (kind == Kind::Trigger || kind == Kind::IgnoredBox) {
      // 60 moves of 0.06 m end at 3.6, inside the box spanning z = 3 to 4, which a blocked
      // controller couldn't reach.
      EXPECT_NEAR(Foot(cc).z, 3.6f, 1e-3f);  // walked its full way through
    } else {
      // The other capsule's near side is its centre less its radius, 2.6; the box's face is at
      // 3.0. The walker should stop near 2.12 or 2.52.
      const float front = kind == Kind::Controller ? 3.0f - 0.4f : 3.0f;
      EXPECT_NEAR(Foot(cc).z, front - 0.4f - kSkin, 0.02f);
    }
  }
}
