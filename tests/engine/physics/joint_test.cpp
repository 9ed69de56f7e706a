// Joints: fixed joints hold a pose; character joints hold a hanging chain together within their limits.
#include "eng/physics/joint.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/physics/capsule_collider.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Builds small jointed assemblies in the fixture's world, steps them and measures how far the
// joints let the bodies drift, bend or twist. A kinematic anchor gives a joint a fixed partner,
// and dynamic balls or capsule links carry the joint component themselves and name the body they
// hang from. A link's long axis is its local X, so bend is the angle between two X axes and twist
// is the turn of local Y about X.
eng::Rigidbody* Anchor(const eng::Vec3& at) {
  eng::Object* o = eng::CreateObject("anchor");
  o->GetTransform()->SetPosition(at);
  o->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  auto* rb = o->AddComponent<eng::Rigidbody>();
  rb->SetIsKinematic(true);
  return rb;
}

// A capsule link 0.5 long along local X, centred at `at`.
eng::Rigidbody* Link(const std::string& name, const eng::Vec3& at) {
  eng::Object* o = eng::CreateObject(name);
  o->GetTransform()->SetPosition(at);
  auto* cap = o->AddComponent<eng::CapsuleCollider>();
  // Direction 0 is the X axis. The height includes the round caps, so the tips lie at local x =
  // -0.25 and 0.25, the points the tests use as joint ends.
  cap->SetDirection(0);
  cap->SetHeight(0.5f);
  cap->SetRadius(0.08f);
  return o->AddComponent<eng::Rigidbody>();
}

eng::Vec3 AxisX(const eng::Rigidbody* rb) {
  return rb->GetTransform()->Rotation() * eng::Vec3(1, 0, 0);
}

}  // namespace

TEST_F(PhysicsTest, AFixedJointHoldsTheRelativePoseAgainstGravity) {
  eng::Rigidbody* anchor = Anchor({0, 5, 0});
  eng::Rigidbody* hanging = Ball("held", {1, 5, 0});
  auto* joint = hanging->GetObject()->AddComponent<eng::FixedJoint>();
  joint->SetConnectedBody(anchor);
  eng::Rigidbody* onWorld = Ball("pinned", {4, 5, 0});
  onWorld->GetObject()->AddComponent<eng::FixedJoint>();  // to the world
  Steps(100);
  EXPECT_LT(glm::length(hanging->Position() - eng::Vec3(1, 5, 0)), 0.02f);
  EXPECT_GT(hanging->Rotation().w, 0.999f);
  EXPECT_LT(glm::length(onWorld->Position() - eng::Vec3(4, 5, 0)), 0.02f);
  // Without the joint it falls.
  joint->SetEnabled(false);
  // 25 steps of 0.02 s are 0.5 s, enough to fall about 1.2 from y = 5 and pass below 4.
  Steps(25);
  EXPECT_LT(hanging->Position().y, 4.0f);
}

TEST_F(PhysicsTest, ACharacterJointChainFallsIntoPlaceAndStaysJoinedWithinItsSwingLimit) {
  eng::Rigidbody* anchor = Anchor({0, 5, 0});
  std::vector<eng::Rigidbody*> links;
  eng::Rigidbody* parent = anchor;
  for (int i = 0; i < 5; ++i) {
    // Centres at x = 0.25, 0.75 and so on up to 2.25 put each link's left tip on the previous
    // link's right tip, and the first on the anchor, so the chain starts straight with no gap.
    eng::Rigidbody* link = Link(fmt::format("link{}", i), {0.25f + 0.5f * i, 5, 0});
    auto* joint = link->GetObject()->AddComponent<eng::CharacterJoint>();
    joint->SetConnectedBody(parent);
    joint->SetAnchor({-0.25f, 0, 0});
    joint->SetSwingLimits(40.0f, 40.0f);
    links.push_back(link);
    parent = link;
  }
  float worstGap = 0.0f;
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    for (size_t i = 0; i < links.size(); ++i) {
      const eng::Vec3 start = links[i]->GetTransform()->TransformPoint({-0.25f, 0, 0});
      const eng::Vec3 end =
          i == 0 ? anchor->Position() : links[i - 1]->GetTransform()->TransformPoint({0.25f, 0, 0});
      // The maximum runs over all 150 steps, so a joint that opens for a moment during the fall
      // still fails after it has closed again.
      worstGap = std::max(worstGap, glm::length(start - end));
    }
  }
  EXPECT_LT(worstGap, 0.02f);
  // Settled: each link bends from the one before by about the limit, and no further.
  float worstBend = eng::Angle(AxisX(links[0]), eng::Vec3(1, 0, 0));
  for (size_t i = 1; i < links.size(); ++i)
    worstBend = std::max(worstBend, eng::Angle(AxisX(links[i]), AxisX(links[i - 1])));
  EXPECT_LT(worstBend, 45.0f);
  // The lower bound matters as much as the upper one: a chain that stayed stiff and straight would
  // pass the first check with a bend near 0.
  EXPECT_GT(worstBend, 30.0f);
  EXPECT_LT(links.back()->Position().y, 4.0f);  // it did fall
}

TEST_F(PhysicsTest, CharacterJointTwistStaysWithinItsUnevenRange) {
  struct Case {
    float spin;      // rad/s about the link's axis
    float expected;  // degrees where the twist stops
  };
  for (const Case c : {Case{10.0f, 70.0f}, Case{-10.0f, -20.0f}}) {
    SCOPED_TRACE(c.expected);
    Fresh();
    // Without gravity the link turns only by the spin given below, so the angle it reaches shows
    // the twist limit alone.
    eng::Physics::SetGravity({0, 0, 0});
    eng::Rigidbody* anchor = Anchor({0, 5, 0});
    eng::Rigidbody* link = Link("link", {0.25f, 5, 0});
    auto* joint = link->GetObject()->AddComponent<eng::CharacterJoint>();
    joint->SetConnectedBody(anchor);
    joint->SetAnchor({-0.25f, 0, 0});
    joint->SetTwistLimits(-20.0f, 70.0f);
    Steps(1);
    link->SetAngularVelocity({c.spin, 0, 0});
    // Follow the twist until the limit turns the spin back.
    float extreme = 0.0f;
    // The product stays positive while the spin keeps its starting sign, for either case. At 10
    // rad/s a step turns about 11.5 degrees, so 70 degrees takes six or seven steps, well inside
    // the cap of 25.
    for (int i = 0; i < 25 && link->AngularVelocity().x * c.spin > 0.0f; ++i) {
      Steps(1);
      const eng::Vec3 up = link->GetTransform()->Rotation() * eng::Vec3(0, 1, 0);
      const float twist = eng::SignedAngle(eng::Vec3(0, 1, 0), up, eng::Vec3(1, 0, 0));
      // Compares magnitudes but stores the signed angle, so the same code finds 70 for one case
      // and -20 for the other.
      if (std::abs(twist) > std::abs(extreme)) extreme = twist;
    }
    EXPECT_NEAR(extreme, c.expected, 5.0f);
  }
}
