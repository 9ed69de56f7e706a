// Transform placement (local and world, Euler conventions, scale) and hierarchy edits and queries.
#include "eng/core/transform.h"

#include <gtest/gtest.h>

#include "eng/anim/humanoid_rig.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "near.h"

namespace {

using coretest::GapDegrees;
using coretest::Near;
using eng::Euler;
using eng::Vec3;

// Without a parent the object becomes a root. The call takes no world, so a test has to create one
// first.
eng::Transform* Make(const char* name, eng::Transform* parent = nullptr) {
  return eng::CreateObject(name, parent ? parent->GetObject() : nullptr)->GetTransform();
}

// Sets local values and returns its argument, so it can be wrapped around Make in one expression.
eng::Transform* Place(eng::Transform* t, const Vec3& position, const Vec3& degrees,
                      const Vec3& scale = {1, 1, 1}) {
  t->SetLocalPosition(position);
  t->SetLocalRotation(Euler(degrees));
  t->SetLocalScale(scale);
  return t;
}

TEST(TransformPlacement, WorldValuesComposeParentPositionRotationAndScale) {
  eng::World world;
  eng::Transform* parent = Place(Make("parent"), {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
  eng::Transform* child = Place(Make("child", parent), {1, 0, 0}, {0, 90, 0}, {1, 3, 1});

  // Scale comes first, then rotation, then position. (1, 0, 0) doubled is (2, 0, 0), a yaw of 90
  // turns it to (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
  EXPECT_TRUE(Near(child->Position(), {1, 2, 1}));
  EXPECT_TRUE(Near(child->Rotation(), Euler(0, 180, 0)));
  EXPECT_TRUE(Near(child->LossyScale(), {2, 6, 2}));
  EXPECT_TRUE(Near(parent->Forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(parent->Right(), {0, 0, -1}));
  EXPECT_TRUE(Near(parent->Up(), {0, 1, 0}));
  EXPECT_TRUE(Near(child->Forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(parent->TransformPoint({0, 0, 1}), {3, 2, 3}));
  EXPECT_TRUE(Near(parent->InverseTransformPoint({3, 2, 3}), {0, 0, 1}));

  child->SetPosition({5, 5, 5});
  // The same steps backwards: (5, 5, 5) minus (1, 2, 3) is (4, 3, 2), turning back by 90 gives
  // (-2, 3, 4), and halving gives (-1, 1.5, 2).
  EXPECT_TRUE(Near(child->LocalPosition(), {-1, 1.5f, 2}));
  EXPECT_TRUE(Near(child->Position(), {5, 5, 5}));
  child->SetRotation(eng::kIdentity);
  // To stand unrotated in the world, the child has to cancel its parent's yaw of 90.
  EXPECT_TRUE(Near(child->LocalRotation(), Euler(0, -90, 0)));
  child->SetForward({0, 1, 0});
  EXPECT_TRUE(Near(child->Forward(), {0, 1, 0}));
}

TEST(TransformPlacement, CachedWorldValuesFollowEveryAncestorChange) {
  eng::World world;
  eng::Transform* a = Make("a");
  eng::Transform* b = Make("b", a);
  eng::Transform* c = Make("c", b);
  c->SetLocalPosition({0, 0, 1});
  // The pose is read before the first change, so a world value that was kept and not refreshed
  // would show in the checks below.
  EXPECT_TRUE(Near(c->Position(), {0, 0, 1}));
  const uint64_t stamp = c->ChangeStamp();

  a->SetLocalPosition({10, 0, 0});
  EXPECT_TRUE(Near(c->Position(), {10, 0, 1}));
  // The stamp of c grows although c was not written to; a change to an ancestor counts as a change
  // of its world pose.
  EXPECT_GT(c->ChangeStamp(), stamp);
  b->SetLocalRotation(Euler(0, 90, 0));
  // b's yaw turns c's offset from (0, 0, 1) to (1, 0, 0), which adds to a's 10.
  EXPECT_TRUE(Near(c->Position(), {11, 0, 0}));
  EXPECT_TRUE(Near(c->Forward(), {1, 0, 0}));
  a->SetLocalScale({3, 3, 3});
  // a's scale stretches the offset below it but not a's own position: 10 + 3 * 1 = 13.
  EXPECT_TRUE(Near(c->Position(), {13, 0, 0}));

  // Several changes in a row with nothing read between them: the last one counts, and a stamp taken
  // after the world pose was read moves on with the next ancestor change.
  a->SetLocalScale({1, 1, 1});
  a->SetLocalPosition({0, 0, 0});
  b->SetLocalPosition({0, 5, 0});
  a->SetLocalPosition({2, 0, 0});
  EXPECT_TRUE(Near(c->Position(), {3, 5, 0}));
  const uint64_t read = c->ChangeStamp();
  a->SetLocalPosition({4, 0, 0});
  EXPECT_GT(c->ChangeStamp(), read);
  a->SetLocalPosition({6, 0, 0});
  EXPECT_TRUE(Near(c->Position(), {7, 5, 0}));
}

// Turning `local` by the angles in `degrees` must give `expected`.
struct EulerCase {
  Vec3 degrees;
  Vec3 local;
  Vec3 expected;
};

TEST(TransformPlacement, EulerAnglesFollowTheAuthoringConvention) {
  // The two-angle rows settle the order, which one angle can't show. For (0, 90, 90), roll first
  // takes right to up and the yaw leaves it there, while yaw first would end at (0, 0, -1).
  const EulerCase cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // a positive yaw turns forward towards right
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},  //
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // a positive pitch looks down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // a positive roll lifts right
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll before yaw
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // pitch before yaw
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll before pitch
  };
  for (const EulerCase& c : cases) {
    EXPECT_TRUE(Near(Euler(c.degrees) * c.local, c.expected))
        << "Euler(" << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z << ")";
  }
  EXPECT_TRUE(Near(eng::ToEuler(Euler(10, 20, 30)), {10, 20, 30}, 1e-3f));
  // Angles come back within 0 to 360, so -10 reads as 350.
  EXPECT_TRUE(Near(eng::ToEuler(Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f));
}

// Compares rotations and not angles. With pitch near 90, yaw and roll turn about almost the same
// axis, so different angles can describe one rotation.
TEST(TransformPlacement, EulerOfToEulerGivesTheSameRotationEvenNearTheLock) {
  // A fixed seed gives the same rotations on each run, so a failure can be repeated.
  eng::Random random(42);
  float worst = 0;
  auto check = [&](const eng::Quat& q) {
    const Vec3 e = eng::ToEuler(q);
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_GE(e[axis], 0.0f);
      ASSERT_LT(e[axis], 360.0f);
    }
    worst = std::max(worst, GapDegrees(q, Euler(e)));
  };
  for (int i = 0; i < 20000; ++i) check(random.Rotation());
  // Moves through the lock in steps of 0.01 degrees from both sides of 90, looking up as well as
  // down, since random rotations would rarely land this close.
  for (float pitch = 89.0f; pitch <= 91.0f; pitch += 0.01f) {
    for (float roll = 0.0f; roll < 360.0f; roll += 23.7f) {
      check(Euler(pitch, 33.0f, roll));
      check(Euler(-pitch, 211.0f, roll));
    }
  }
  EXPECT_LT(worst, 0.01f);
}

TEST(TransformHierarchy, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
  eng::World world;
  eng::Transform* a = Place(Make("a"), {1, 0, 0}, {0, 45, 0}, {2, 2, 2});
  eng::Transform* b = Place(Make("b"), {0, 5, 0}, {30, 0, 0});
  eng::Transform* c = Place(Make("c", a), {1, 1, 1}, {0, 0, 20});

  // Taken before the parent changes, as these world values are what the move has to preserve.
  const Vec3 position = c->Position();
  const eng::Quat rotation = c->Rotation();
  c->SetParent(b, true);
  EXPECT_EQ(c->Parent(), b);
  EXPECT_TRUE(Near(c->Position(), position, 1e-4f));
  EXPECT_TRUE(Near(c->Rotation(), rotation));
  // The scale of 2 came from a, while b has scale 1. To look the same under b, c has to take the
  // factor into its own local scale.
  EXPECT_TRUE(Near(c->LossyScale(), {2, 2, 2}));

  const Vec3 local = c->LocalPosition();
  // With false the local values stay and the world placement follows the new parent, the reverse
  // of the move above.
  c->SetParent(a, false);
  EXPECT_TRUE(Near(c->LocalPosition(), local));
  EXPECT_TRUE(Near(c->Position(), a->TransformPoint(local), 1e-4f));

  c->SetParent(nullptr, true);
  EXPECT_EQ(c->Parent(), nullptr);
  // Without a parent, local and world position are the same, so the world position c had under a
  // is now its local one.
  EXPECT_TRUE(Near(c->LocalPosition(), a->TransformPoint(local), 1e-4f));
}

TEST(TransformHierarchy, BonesAreFoundByIndexAndPathAndComposeTheirRestPose) {
  eng::World world;
  eng::Object* figure = eng::CreateObject("figure");
  const eng::BoneTransforms bones = eng::BuildHumanoidSkeleton(*figure);
  eng::Transform* root = figure->GetTransform();

  // The path starts below the transform it is called on, so "figure" itself is not part of it.
  eng::Transform* head = root->Find("Armature/body_d/body_u/neck/head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head, bones[static_cast<size_t>(eng::Bone::Head)]);
  EXPECT_EQ(root->Find("Armature/body_d/nope"), nullptr);
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(root->GetChild(0)->GetObject()->Name(), "Armature");
  EXPECT_EQ(head->Root(), root);
  EXPECT_TRUE(head->IsChildOf(root));
  EXPECT_FALSE(root->IsChildOf(head));

  root->SetPosition({3, 0, 0});
  root->SetRotation(Euler(0, 90, 0));
  // The terms are the heights of the bones on the way up to the head. The head sits straight above
  // the root, so the yaw does not move it and x stays 3.
  EXPECT_TRUE(Near(head->Position(), {3, 0.78f + 0.16f + 0.40f + 0.07f, 0}));

  eng::LogCapture log;
  // The figure has one child, at index 0. Index 1 is the first one past the end and gives null
  // with an error instead of reading outside the list.
  EXPECT_EQ(root->GetChild(1), nullptr);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "Transform::GetChild: index out of range (1 of 1 on figure)"));
}

TEST(TransformHierarchy, SiblingOrderCanBeChangedAndNewChildrenGoLast) {
  eng::World world;
  eng::Transform* parent = Make("parent");
  eng::Transform* a = Make("a", parent);
  eng::Transform* b = Make("b", parent);
  eng::Transform* c = Make("c", parent);
  // Joins the children's names in sibling order, so one string compare checks the whole order.
  auto order = [&] {
    std::string names;
    for (int i = 0; i < parent->ChildCount(); ++i) names += parent->GetChild(i)->GetObject()->Name();
    return names;
  };
  EXPECT_EQ(order(), "abc");
  c->SetAsFirstSibling();
  EXPECT_EQ(order(), "cab");
  // The index is the final place, counted with the moved child taken out: "cab" without a is "cb",
  // and putting a at 2 gives "cba".
  a->SetSiblingIndex(2);
  EXPECT_EQ(order(), "cba");
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  // An index past the end is clamped to the last place.
  c->SetSiblingIndex(99);
  EXPECT_EQ(order(), "bac");
  b->SetAsLastSibling();
  EXPECT_EQ(order(), "acb");
  Make("d", parent);
  EXPECT_EQ(order(), "acbd");
  eng::Transform* e = Make("e");
  // An existing object that is given a parent goes last too, like one created under it.
  e->SetParent(parent);
  EXPECT_EQ(order(), "acbde");
}

TEST(TransformHierarchy, ParentingUnderOwnDescendantIsRefused) {
  eng::World world;
  eng::Transform* a = Make("a");
  eng::Transform* b = Make("b", a);
  eng::Transform* c = Make("c", b);
  eng::LogCapture log;
  // c is two levels below a, so looking at direct children would not be enough to find the loop.
  a->SetParent(c);
  // A transform counts as its own descendant here, so this is refused with the same message.
  a->SetParent(a);
  // The refusal leaves both ends of the chain untouched. A loop of parents would have no top for
  // Root to return.
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(c->Parent(), b);
  EXPECT_EQ(a->Root(), a);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Transform::SetParent: would make a a child of its own descendant c"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Transform::SetParent: would make a a child of its own descendant a"));
}

}  // namespace
