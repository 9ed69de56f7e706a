// Ragdoll: the switch keeps the pose and the motion, the joints hold and keep their rest-pose limits,
// and switching back hands the bones to the animator.
#include "eng/anim/ragdoll.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eng/anim/animator.h"
#include "eng/anim/animator_system.h"
#include "eng/anim/humanoid_clips.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/physics/physics_system.h"
#include "eng/physics/rigidbody.h"

namespace {

using eng::Bone;
using eng::Vec3;

constexpr float kStep = 0.02f;

class RagdollTest : public ::testing::Test {
 protected:
  RagdollTest() {
    eng::PhysicsSystem::Install(world);
    eng::AnimatorSystem::Install(world);
    eng::Object* ground = eng::CreateObject("ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({40, 1, 40});
  }
  /// A figure at `at` with a running animator and a ragdoll.
  eng::Ragdoll* Figure(Vec3 at = {0, 0, 0}) {
    figure = eng::CreateObject("Figure");
    figure->GetTransform()->SetPosition(at);
    bones = eng::BuildHumanoidSkeleton(*figure);
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("Run", eng::HumanoidClips::Run());
    figure->AddComponent<eng::Animator>()->SetController(controller);
    return eng::Ragdoll::BuildHumanoid(*figure);
  }
  eng::Transform& BoneAt(Bone b) { return *bones[static_cast<size_t>(b)]; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }

  eng::World world;
  eng::Object* figure = nullptr;
  eng::BoneTransforms bones{};
};

TEST_F(RagdollTest, SwitchingOnKeepsEveryPartWhereItWasAndMovingAsItWas) {
  eng::Ragdoll* ragdoll = Figure({0, 0.05f, 0});
  ASSERT_NE(ragdoll, nullptr);
  const Vec3 walk{3, 0, 1};
  for (int i = 0; i < 20; ++i) {
    figure->GetTransform()->Translate(walk * kStep, true);
    Steps(1);
  }
  std::vector<Vec3> before;
  for (eng::Rigidbody* rb : ragdoll->Bodies()) before.push_back(rb->GetTransform()->Position());
  const Vec3 chestBefore = BoneAt(Bone::Chest).Position();
  const Vec3 armVelocity = ragdoll->MeasuredVelocity(Bone::LowerArmL);

  ragdoll->SetSimulated(true);
  EXPECT_FALSE(figure->GetComponent<eng::Animator>()->Enabled());
  const std::vector<eng::Rigidbody*> bodies = ragdoll->Bodies();
  ASSERT_EQ(bodies.size(), before.size());
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_FALSE(bodies[i]->IsKinematic());
    EXPECT_TRUE(bodies[i]->DetectCollisions());
    EXPECT_LT(eng::Distance(bodies[i]->Position(), before[i]), 1e-4f) << bodies[i]->GetObject()->Name();
  }
  // The arm swings in the run: its body leaves with its own swing on top of the walk.
  EXPECT_GT(eng::Distance(armVelocity, walk), 0.3f);
  EXPECT_NEAR(ragdoll->Hips()->Velocity().x, walk.x, 0.3f);
  EXPECT_NEAR(ragdoll->Hips()->Velocity().z, walk.z, 0.3f);

  Steps(1);
  // One step later the chest has carried on with the walk (a body starting from rest would not have).
  const Vec3 moved = BoneAt(Bone::Chest).Position() - chestBefore;
  EXPECT_NEAR(moved.x, walk.x * kStep, 0.02f);
  EXPECT_NEAR(moved.z, walk.z * kStep, 0.02f);
}

TEST_F(RagdollTest, JointsHoldThroughAFallAndPartsStayOnTheGround) {
  eng::Ragdoll* ragdoll = Figure({0, 1.0f, 0});
  ASSERT_NE(ragdoll, nullptr);
  Steps(1);
  // Where each jointed bone's origin sits in its parent's body at rest.
  struct Link {
    Bone child, parentBody;
    Vec3 local;
  };
  std::vector<Link> links;
  for (Bone child : {Bone::Chest, Bone::Head, Bone::UpperArmL, Bone::LowerArmL, Bone::UpperArmR,
                     Bone::LowerArmR, Bone::UpperLegL, Bone::LowerLegL, Bone::UpperLegR, Bone::LowerLegR}) {
    // The head hangs from the neck bone, which rides on the chest's body.
    const Bone parent = eng::GetBoneInfo(child).parent;
    const eng::Transform* p = ragdoll->Body(parent)->GetTransform();
    links.push_back({child, parent, p->InverseTransformPoint(BoneAt(child).Position())});
  }
  ragdoll->Simulate({0, 0, 2.5f});
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    for (const Link& l : links) {
      const Vec3 fromParent = ragdoll->Body(l.parentBody)->GetTransform()->TransformPoint(l.local);
      worst = std::max(worst, eng::Distance(fromParent, BoneAt(l.child).Position()));
    }
  }
  EXPECT_LT(worst, 0.03f);
  EXPECT_LT(BoneAt(Bone::Hips).Position().y, 0.45f) << "the body lies down";
  for (eng::Rigidbody* rb : ragdoll->Bodies()) EXPECT_GT(rb->Position().y, -0.05f) << rb->GetObject()->Name();
}

TEST_F(RagdollTest, LimitsCountFromTheRestPoseNotFromThePoseAtStart) {
  eng::Physics::SetGravity({0, 0, 0});
  // Built the way templates build (everything wakes together), then animated before its first frame.
  world.BeginBuild();
  eng::Ragdoll* ragdoll = Figure({0, 1.2f, 0});
  world.EndBuild();
  ASSERT_NE(ragdoll, nullptr);
  figure->GetComponent<eng::Animator>()->SetEnabled(false);
  // Posed before the joints are made: the left elbow bent forwards (allowed), the right one bent
  // backwards far past its limit.
  BoneAt(Bone::LowerArmL).SetLocalEulerAngles({-90, 0, 0});
  BoneAt(Bone::LowerArmR).SetLocalEulerAngles({60, 0, 0});
  Steps(1);
  ragdoll->SetSimulated(true);
  Steps(50);
  const auto bend = [&](Bone b) {
    const eng::Quat rel = glm::inverse(BoneAt(eng::GetBoneInfo(b).parent).Rotation()) * BoneAt(b).Rotation();
    const Vec3 down = rel * Vec3(0, -1, 0);
    return std::atan2(-down.z, -down.y) * eng::kRad2Deg;  // about +X: negative swings the forearm forwards
  };
  EXPECT_NEAR(bend(Bone::LowerArmL), -90.0f, 12.0f);
  EXPECT_LT(bend(Bone::LowerArmR), 15.0f);
}

TEST_F(RagdollTest, SwitchingTwiceStaysSimulatedAndBackHandsTheBonesToTheAnimator) {
  eng::Ragdoll* ragdoll = Figure();
  ASSERT_NE(ragdoll, nullptr);
  auto* animator = figure->GetComponent<eng::Animator>();
  Steps(2);
  ragdoll->SetSimulated(true);
  ragdoll->SetSimulated(true);
  Steps(5);
  EXPECT_TRUE(ragdoll->Simulated());
  EXPECT_FALSE(animator->Enabled());
  for (eng::Rigidbody* rb : ragdoll->Bodies()) EXPECT_FALSE(rb->IsKinematic());
  ragdoll->SetSimulated(false);
  EXPECT_TRUE(animator->Enabled());
  for (eng::Rigidbody* rb : ragdoll->Bodies()) {
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_FALSE(rb->DetectCollisions());
  }
  // Animated again: the bodies follow the bones wherever the figure goes.
  figure->GetTransform()->SetPosition({5, 0, 0});
  Steps(3);
  EXPECT_NEAR(ragdoll->Hips()->Position().x, BoneAt(Bone::Hips).Position().x, 1e-3f);
}

TEST_F(RagdollTest, PartsNeitherTouchEachOtherNorTheirOwnersController) {
  eng::Object* character = eng::CreateObject("Character");
  auto* controller = character->AddComponent<eng::CharacterController>();
  controller->SetCenter({0, 1, 0});
  figure = eng::CreateObject("Figure", character);
  bones = eng::BuildHumanoidSkeleton(*figure);
  eng::Ragdoll* ragdoll = eng::Ragdoll::BuildHumanoid(*figure);
  ASSERT_NE(ragdoll, nullptr);
  Steps(1);
  const std::vector<eng::Collider*> parts = ragdoll->Colliders();
  ASSERT_EQ(parts.size(), static_cast<size_t>(eng::kBoneCount));
  for (eng::Collider* c : parts) EXPECT_TRUE(eng::Physics::GetIgnoreCollision(c, controller));
  const auto* chest = bones[static_cast<size_t>(Bone::Chest)]->GetObject()->GetComponent<eng::Collider>();
  const auto* hand = bones[static_cast<size_t>(Bone::HandL)]->GetObject()->GetComponent<eng::Collider>();
  EXPECT_TRUE(eng::Physics::GetIgnoreCollision(chest, hand));
}

TEST(RagdollBuild, AFigureWithoutItsBonesGetsNoRagdoll) {
  eng::World world;
  eng::PhysicsSystem::Install(world);
  eng::Object* figure = eng::CreateObject("Stick");
  eng::CreateObject("Armature", figure);
  EXPECT_EQ(eng::Ragdoll::BuildHumanoid(*figure), nullptr);
  EXPECT_TRUE(figure->GetComponents<eng::Rigidbody>().empty());
}

}  // namespace
