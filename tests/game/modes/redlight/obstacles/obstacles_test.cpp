// The red-light obstacles: saws, spike plates, spinners, conveyors, puddles, crates, cover, furniture
// and falling money.
#include <gtest/gtest.h>

#include "../hazard_world.h"
#include "characters/i_movable.h"
#include "content/redlight/rlgl_hazards.h"
#include "eng/core/transform.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/obstacles/breakable_object.h"
#include "modes/redlight/obstacles/conveyor.h"
#include "modes/redlight/obstacles/money_spawner.h"
#include "modes/redlight/obstacles/moving_trap.h"
#include "modes/redlight/obstacles/puddle.h"
#include "modes/redlight/obstacles/pushable_box.h"
#include "modes/redlight/obstacles/spinner.h"
#include "modes/redlight/obstacles/trap_spike.h"
#include "modes/redlight/solid_block.h"

namespace game::test {
namespace {

// Puts the red-light obstacles into a stepped physics world and checks what they do to bots,
// probes and loose bodies. The fixture lays the ground and a `Field` parent, and `Built` runs an
// obstacle builder under that parent. A test then places something in the obstacle's way, steps
// time with `Frames` or `Seconds`, and reads positions, recorded hits or contestant state. Moves
// made by `Teleport` need at least one step before the obstacle can react, so frames follow them.
// Objects that may be destroyed on the way are watched through `eng::Ref`, which turns false once
// they are gone.
constexpr uint32_t kObstacleMask = eng::LayerMask::Bit(9);

/// Something a conveyor can push: records the velocities it is given.
class Rider : public eng::Behaviour, public IMovable {
 public:
  Rider() { SetCallbacks(0); }
  bool CanMove() const override { return true; }
  // Adds up what it is given, so a test can check both the speed and how many times it was pushed.
  void Move(const eng::Vec3& direction) override { pushed += direction; }
  eng::Vec3 pushed{0.0f};
};

class ObstacleTest : public HazardWorld {
 protected:
  // No level is made here; the first call to `Bot` creates it through `Level`.
  ObstacleTest() {
    Ground();
    field = eng::CreateObject("Field");
  }
  // Runs `build` on the field between `BeginBuild` and `EndBuild` and hands back the pointer it
  // returns. Values that must be set before the build ends have to be set inside `build`, or the
  // bracket written out by hand as the saw test does for its second rail.
  template <typename Build>
  auto Built(Build build) {
    world.BeginBuild();
    auto* made = build(*field);
    world.EndBuild();
    return made;
  }
  /// Moves a contestant at once (its controller follows at the next step).
  static void Teleport(RLGLCharacter* c, eng::Vec3 at) { c->GetTransform()->SetPosition(at); }

  eng::Object* field = nullptr;
};

TEST_F(ObstacleTest, SawRunsBetweenItsEndsWhicheverWayTheyAreGivenAndKillsWhatItMeets) {
  MovingTrap* saw = Built([](eng::Object& f) { return redlight::BuildSaw(f, {0, 0, 10}, 4.0f, 3.0f); });
  std::swap(saw->leftBound, saw->rightBound);  // authored right to left
  world.BeginBuild();
  eng::Object* second = eng::CreateObject("Rail", field);
  second->GetTransform()->SetPosition({0, 0, 20});
  eng::Object* o = eng::CreateObject("Saw", second);
  o->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
  auto* reversed = o->AddComponent<MovingTrap>();
  // The bounds are set before `EndBuild`, left greater than right, and the saw must still report
  // -4 as its left end and 4 as its right.
  reversed->leftBound = 4.0f;
  reversed->rightBound = -4.0f;
  world.EndBuild();
  EXPECT_FLOAT_EQ(reversed->LeftPos().x, -4.0f);
  EXPECT_FLOAT_EQ(reversed->RightPos().x, 4.0f);

  float lowest = 1e9f, highest = -1e9f;
  // 400 frames of 1/50 s make 8 s, time enough to visit both ends.
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    const float x = reversed->GetTransform()->Position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_GE(lowest, -4.0f - 1e-3f);
  EXPECT_LE(highest, 4.0f + 1e-3f);
  // Positions are sampled once a frame, so the turning point itself may fall between samples; 0.2
  // units of slack allow for that.
  EXPECT_LT(lowest, -3.8f) << "it reaches the left end";
  EXPECT_GT(highest, 3.8f) << "and the right end";

  RLGLBot* victim = Bot("Victim", {0, 0.1f, 4});
  // The kill may destroy the bot, after which the raw pointer must not be used. The check at the
  // end accepts either outcome: gone, or still there and dead.
  eng::Ref<RLGLBot> ref(victim);
  Seconds(1.1f);
  // The saw has moved during the wait, so its position is read now, not before.
  Teleport(victim, saw->GetTransform()->Position() + eng::Vec3(0, 0.1f, 0));
  Frames(3);
  EXPECT_TRUE(!ref || ref->IsDead());
}

TEST_F(ObstacleTest, SpikePlateStrikesEveryOnePointSevenSecondsAndHitsOncePerStrike) {
  TrapSpike* plate = Built([](eng::Object& f) { return redlight::BuildSpikePlate(f, {0, 0, 0}); });
  // The probe's box is 0.5 high and centred at 0.25, so it rests exactly on the ground over the
  // plate.
  HitProbe* standing = Probe({0, 0.25f, 0});
  Seconds(0.44f);
  EXPECT_TRUE(plate->IsMoving());
  EXPECT_TRUE(standing->hits.empty()) << "the warning comes first";
  Seconds(0.3f);
  EXPECT_EQ(standing->hits.size(), 1u);
  // This ends 1.74 s in, before the second strike at about 2.2 s, so a second hit could only come
  // from the first strike.
  Seconds(1.0f);
  EXPECT_EQ(standing->hits.size(), 1u) << "one hit per strike";
  // The waits add up to 0.44 + 0.3 + 1.0 + 3.46 = 5.2 s. The fourth strike would come at about 5.6
  // s, so three hits are due.
  Seconds(3.46f);  // 5.2 s in: strikes rose at about 0.5, 2.2 and 3.9 s
  EXPECT_EQ(standing->hits.size(), 3u);
}

TEST_F(ObstacleTest, ConveyorCarriesRidersOnceEachAndLyingContestantsByPosition) {
  Conveyor* belt = Built([](eng::Object& f) { return redlight::BuildConveyor(f, {0, 0, 0}, 0.0f, 3.0f); });
  // Two colliders of one rider count once, and it rides until both have left.
  eng::Object* rider = eng::CreateObject("Rider");
  rider->GetTransform()->SetPosition({0, 0.5f, -1});
  rider->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
  auto* movable = rider->AddComponent<Rider>();
  // The colliders sit on child objects while `Rider` is on the root, so the belt has to trace both
  // back to one rider. With the root at z = -1 they lie at -1 and -2.5.
  eng::Object* front = eng::CreateObject("Front", rider);
  front->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.4f));
  eng::Object* back = eng::CreateObject("Back", rider);
  back->GetTransform()->SetLocalPosition({0, 0, -1.5f});
  back->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.4f));
  Frames(3);
  EXPECT_EQ(belt->RiderCount(), 1);
  EXPECT_EQ(belt->ColliderCount(rider), 2);
  // Drops the pushes gathered while the contacts were settling, so the sum covers just the next
  // five frames: 5 * 3 = 15.
  movable->pushed = eng::vec3::kZero;
  Frames(5);
  EXPECT_NEAR(movable->pushed.z, 5 * 3.0f, 1e-3f) << "speed along the belt every frame";
  // Puts the front collider at z = 3.6 and the back one at 2.1.
  rider->GetTransform()->SetPosition({0, 0.5f, 3.6f});  // front off the end, back still on
  Frames(3);
  EXPECT_EQ(belt->RiderCount(), 1);
  rider->GetTransform()->SetPosition({0, 0.5f, 12});
  Frames(3);
  EXPECT_EQ(belt->RiderCount(), 0);

  // A contestant lying on the belt cannot move: it is carried by position.
  RLGLBot* bot = Bot("Lying", {0, 0.1f, -8});
  Seconds(1.1f);
  Teleport(bot, {0, 0.1f, -2});
  Frames(2);
  ASSERT_TRUE(bot->Slip());
  Seconds(0.5f);
  ASSERT_TRUE(bot->IsLyingDown());
  // Measured once the bot lies still, so the slide of the slip is left out. Half a second at speed
  // 3 then gives 1.5 units.
  const float z0 = bot->GetTransform()->Position().z;
  Seconds(0.5f);
  EXPECT_NEAR(bot->GetTransform()->Position().z - z0, 1.5f, 0.2f);

  // A loose body is moved along too.
  eng::Object* box = eng::CreateObject("Loose");
  box->GetTransform()->SetPosition({0.5f, 0.3f, 0});
  auto* body = box->AddComponent<eng::Rigidbody>();
  box->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.3f));
  // Gives the box time to drop onto the belt and pick up speed before measuring.
  Seconds(0.2f);
  const float bz = body->Position().z;
  Seconds(0.5f);
  EXPECT_GT(body->Position().z - bz, 1.0f);
}

TEST_F(ObstacleTest, PuddleMakesAContestantSlipOncePerCrossing) {
  Puddle* puddle = Built([](eng::Object& f) { return redlight::BuildPuddle(f, {0, 0, 0}); });
  const float yaw = puddle->GetTransform()->EulerAngles().y;
  EXPECT_FLOAT_EQ(yaw, std::round(yaw)) << "a whole-degree yaw";
  // Starts 8 units away, so the teleport is what brings it into the puddle.
  RLGLBot* bot = Bot("Runner", {0, 0.1f, -8});
  Seconds(1.1f);
  Teleport(bot, {0, 0.1f, 0});
  Frames(2);
  EXPECT_TRUE(bot->IsBeingPushed()) << "it slips";
  Seconds(0.5f);
  ASSERT_TRUE(bot->IsLyingDown());
  // Getting up in the puddle is no new crossing.
  bot->StandUp();
  // Long enough for the bot to be back on its feet; a second slip here would show as lying or
  // being pushed.
  Seconds(0.7f);
  EXPECT_FALSE(bot->IsLyingDown());
  EXPECT_FALSE(bot->IsBeingPushed());
  // Out and back in: a new crossing.
  Teleport(bot, {0, 0.1f, -6});
  // The puddle has to notice the bot leaving before it returns, or the return would not count as a
  // new crossing.
  Frames(3);
  Teleport(bot, {0, 0.1f, 0});
  Frames(2);
  EXPECT_TRUE(bot->IsBeingPushed());

  // Anything else is only remembered.
  HitProbe* prop = Probe({0.3f, 0.3f, 0.2f}, {{0, 0, 0}}, 3);
  Frames(2);
  // The probe keeps its collider on a child part, hence the search through the children.
  EXPECT_TRUE(puddle->IsInside(prop->GetObject()->GetComponentInChildren<eng::BoxCollider>()));
}

TEST_F(ObstacleTest, CrateBreaksOnceAndItsPlanksNoLongerHideAnyone) {
  PushableBox* crate = Built([](eng::Object& f) { return redlight::BuildCrate(f, {0, 0, 5}); });
  Frames(2);
  // The ray runs along z at half a unit above the ground, straight through the crate at z = 5.
  const eng::Vec3 eye{0, 0.5f, 0};
  ASSERT_TRUE(
      eng::Physics::Raycast(eye, {0, 0, 1}, 10.0f, kObstacleMask, eng::QueryTriggerInteraction::Ignore))
      << "the crate is cover";
  EXPECT_TRUE(crate->IsTouchingOrInside({0, 0.5f, 5}));

  EXPECT_TRUE(crate->Damage(nullptr, {0, 0, 1}, {0, 0.5f, 4.5f}, nullptr));
  EXPECT_FALSE(crate->Damage(nullptr, {0, 0, 1}, {0, 0.5f, 4.5f}, nullptr)) << "it breaks once";
  EXPECT_FALSE(crate->IsTouchingOrInside({0, 0.5f, 5}));
  for (const auto& plank : crate->fragments) {
    ASSERT_TRUE(plank);
    EXPECT_EQ(plank->GetObject()->Layer(), eng::layers::kIgnoreRaycast);
    EXPECT_FALSE(plank->IsKinematic());
  }
  // The loose planks are moving, so one could cross the ray later; the sight line is tested on
  // each of 20 frames, 0.4 s in all.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_FALSE(
        eng::Physics::Raycast(eye, {0, 0, 1}, 10.0f, kObstacleMask, eng::QueryTriggerInteraction::Ignore))
        << "frame " << i << ": nothing of the broken crate blocks the sight";
  }
}

TEST_F(ObstacleTest, CrateBreaksWhenSomethingOnTheBreakerLayerRunsIntoIt) {
  PushableBox* crate = Built([](eng::Object& f) { return redlight::BuildCrate(f, {0, 0, 0}); });
  // A copy of the list, since the crate itself may be gone once it has been broken.
  const std::vector<eng::Ref<eng::Rigidbody>> planks = crate->fragments;
  eng::Object* ram = eng::CreateObject("Ram");
  ram->SetLayer(PushableBox::kBreakerLayer);
  ram->GetTransform()->SetPosition({0, 3, 0});
  // This body is not kinematic, so it falls from y = 3 onto the crate within the second that
  // follows.
  ram->AddComponent<eng::Rigidbody>();
  ram->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.5f));
  Seconds(1.0f);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(planks.empty());
  for (const auto& plank : planks) {
    ASSERT_TRUE(plank);
    EXPECT_FALSE(plank->IsKinematic()) << "the planks fly";
  }
}

TEST_F(ObstacleTest, CoverBlockHidesAContestantFromTheDoll) {
  world.BeginBuild();
  eng::Object* dollObject = eng::CreateObject("Doll");
  dollObject->GetTransform()->SetPosition({0, 0, 40});
  eng::Object* head = eng::CreateObject("Head", dollObject);
  head->GetTransform()->SetLocalPosition({0, 6, 0});
  auto* doll = dollObject->AddComponent<Doll>();
  doll->Head = head->GetTransform();
  eng::Object* block = eng::CreateObject("Cover", field);
  block->SetLayer(9);
  block->SetStatic(true);
  // The block fills x from -1.5 to 1.5 and y from 0 to 2.2. The line from the head at z = 40 to
  // the bot at x = 6 crosses z = 20 at about x = 5.6, well clear of it, while the bot at x = 0 is
  // right behind it.
  block->GetTransform()->SetPosition({0, 1.1f, 20});
  block->AddComponent<eng::BoxCollider>()->SetSize({3, 2.2f, 1.6f});
  block->AddComponent<SolidBlock>();
  world.EndBuild();
  RLGLBot* hidden = Bot("Hidden", {0, 0.1f, 18.5f});
  RLGLBot* seen = Bot("Seen", {6, 0.1f, 18.5f});
  Frames(2);
  doll->AddTarget(hidden);
  doll->AddTarget(seen);
  EXPECT_FALSE(doll->IsTargeted(hidden));
  EXPECT_TRUE(doll->IsTargeted(seen));
}

TEST_F(ObstacleTest, SpinnerTurnsAtItsRate) {
  Spinner* bar = Built([](eng::Object& f) { return redlight::BuildSpinner(f, {0, 0, 0}, 120.0f); });
  const eng::Vec3 start = bar->GetTransform()->Forward();
  Seconds(0.75f);  // a quarter turn
  // 120 degrees per second for 0.75 s is 90 degrees, where the dot product is 0; after 180 it is
  // -1. A 1/50 s step turns the bar 2.4 degrees and 0.75 s is no whole number of steps, so the
  // tolerance, worth nearly 3 degrees here, absorbs the rounding.
  EXPECT_NEAR(eng::Dot(bar->GetTransform()->Forward(), start), 0.0f, 0.05f);
  Seconds(0.75f);
  EXPECT_NEAR(eng::Dot(bar->GetTransform()->Forward(), start), -1.0f, 0.05f);
}

TEST_F(ObstacleTest, FurnitureBreaksIntoLooseParts) {
  BreakableObject* table = Built([](eng::Object& f) {
    return redlight::BuildFurniture(f, redlight::FurnitureKind::Table, {0, 0, 0});
  });
  eng::Ref<eng::Object> ref(table->GetObject());
  // Copied before the hit, because the table and its own list are destroyed with it.
  std::vector<eng::Ref<eng::Rigidbody>> parts = table->childParts;
  ASSERT_FALSE(parts.empty());
  EXPECT_TRUE(table->Damage(nullptr, {0, 0, 2}, {0, 0.5f, -0.5f}, nullptr));
  Frames(2);
  EXPECT_FALSE(ref);
  for (const auto& part : parts) {
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetObject()->Layer(), BreakableObject::kBrokenPartLayer);
    EXPECT_FALSE(part->IsKinematic());
    // Having no parent is what lets the parts outlive the table.
    EXPECT_EQ(part->GetTransform()->Parent(), nullptr);
  }
}

TEST_F(ObstacleTest, MoneyFallsOneBundlePerStepUpToItsCount) {
  MoneySpawner* rain = Built([](eng::Object& f) {
    return redlight::BuildMoneyRain(f, {0, 10, 0}, {4, 1, 4}, 5);
  });
  // Ten steps for a limit of five: the bundles, which are children of the spawner, stop at 5 while
  // its counter runs on.
  world.Advance(10 * 0.02f, 0.02f);
  EXPECT_EQ(rain->GetTransform()->ChildCount(), 5);
  EXPECT_GT(rain->Count(), 5);
}

}  // namespace
}  // namespace game::test
