// Movers: full speed at any joystick tilt, steering with the flag off, pushes that add up for one
// frame, collisions released for one move, and the path-finding mover's arrival and start.
#include "character_fixture.h"
#include "characters/joystick_mover.h"
#include "characters/nav_mesh_mover.h"
#include "eng/input/input_system.h"
#include "eng/input/scripted_input.h"
#include "eng/nav/nav_mesh_agent.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/ui/canvas.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_system.h"

namespace game::test {
namespace {

/// Calls the mover's step every frame, as a player character's per-frame hook does.
class Steer : public eng::Behaviour {
 public:
  // Looks the mover up each frame and does nothing on an object that has none.
  void Update() override {
    if (auto* m = GetObject()->GetComponent<JoystickMover>()) m->OnUpdate();
  }
};

// Adds scripted input, a canvas with a joystick and a ground slab, so that a test can tilt the
// stick and watch a player move.
class MoverTest : public CharacterTest {
 protected:
  MoverTest() {
    input.SetWindowSize({540, 960});
    canvas = eng::UIFactory::CreateCanvas("Canvas")->GetComponent<eng::Canvas>();
    stick = eng::UIFactory::CreateJoystick(canvas->GetObject());
    // A fixed stick lets Hold measure its offsets from one known centre.
    stick->mode = eng::Joystick::Mode::Fixed;
    Ground();
    Frames(1);
  }
  // Gravity is zero, so measured motion comes only from the stick and from pushes. The capsule's
  // centre is raised by 1 to leave the object's origin near the feet.
  JoystickMover* Player(eng::Vec3 at = {0, 0.1f, 0}) {
    world.BeginBuild();
    eng::Object* o = eng::CreateObject("Player");
    o->GetTransform()->SetPosition(at);
    auto* controller = o->AddComponent<eng::CharacterController>();
    controller->SetCenter({0, 1, 0});
    auto* mover = o->AddComponent<JoystickMover>();
    mover->speed = 5.0f;
    mover->gravity = eng::Vec3(0.0f);
    world.EndBuild();
    return mover;
  }
  /// Holds the joystick at `offset` canvas units from its centre (its radius is 150).
  void Hold(eng::Vec2 offset) {
    // The press and the drag fall in separate frames, so the stick sees a touch at its centre
    // before the tilt. Two frames are then run to play both.
    const eng::Vec2 centre = canvas->CanvasToWindow({540, 480});
    script.PointerDown(centre).NextFrame().PointerMove(canvas->CanvasToWindow(eng::Vec2{540, 480} + offset));
    Frames(2);
  }

  // These references are set up in declaration order, after the base constructor has filled the
  // world and before this class's constructor body uses them. The script comes from input, so it
  // must stay below it.
  eng::InputSystem& input = eng::InputSystem::Install(world);
  eng::UISystem& ui = eng::UISystem::Install(world);
  eng::ScriptedInput& script = input.UseScripted();
  eng::Canvas* canvas = nullptr;
  eng::Joystick* stick = nullptr;
};

TEST_F(MoverTest, AHalfTiltedJoystickMovesAsFastAsAFullTilt) {
  float distances[2] = {};
  for (int i = 0; i < 2; ++i) {
    JoystickMover* mover = Player({i * 10.0f, 0.1f, 0});
    mover->GetObject()->AddComponent<Steer>();
    // 75 units is half of the stick's radius and 150 is all of it. Hold runs its frames before the
    // start position is read, so they do not count towards the distance.
    Hold(i == 0 ? eng::Vec2{75, 0} : eng::Vec2{150, 0});
    const eng::Vec3 start = mover->GetTransform()->Position();
    Frames(25);
    const eng::Vec3 moved = mover->GetTransform()->Position() - start;
    distances[i] = moved.x;
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(eng::ToEuler(mover->GetTransform()->Rotation()).y, 90.0f, 1.0f) << "turned to face +X";
    // The stick is released and the player removed before the next pass, so the second run begins
    // from rest with one mover.
    script.PointerUp();
    Frames(1);
    eng::Destroy(mover->GetObject());
    Frames(1);
  }
  // A speed of 5 over 25 frames of 0.02 s makes 2.5 units.
  EXPECT_NEAR(distances[0], 5.0f * 25 * kDt, 0.05f);
  EXPECT_NEAR(distances[0], distances[1], 1e-3f);
}

// CanMove is true while either the flag or the controller is on. The test takes them away one at a
// time and then shows that an outside push still gets through.
TEST_F(MoverTest, WithTheFlagOffAnEnabledControllerStillSteersButADisabledOneOnlyTakesPushes) {
  JoystickMover* mover = Player();
  mover->GetObject()->AddComponent<Steer>();
  mover->SetCanMove(false);
  EXPECT_TRUE(mover->CanMove());
  Hold({0, 150});
  const eng::Vec3 start = mover->GetTransform()->Position();
  Frames(5);
  // Five frames at full speed would give 0.5 units; the lower bound leaves room for a slower
  // start.
  EXPECT_GT(mover->GetTransform()->Position().z - start.z, 0.3f);

  mover->Controller()->SetEnabled(false);
  EXPECT_FALSE(mover->CanMove());
  const eng::Vec3 frozen = mover->GetTransform()->Position();
  const eng::Quat facing = mover->GetTransform()->Rotation();
  // Tilts sideways, a new direction, so that steering would show in both the position and the
  // facing.
  Hold({150, 0});
  Frames(3);
  EXPECT_EQ(mover->GetTransform()->Position(), frozen);
  EXPECT_EQ(mover->GetTransform()->Rotation(), facing) << "no turning either";
  mover->Move({0, 0, -2});
  Frames(1);
  // One frame of the push moves it -2 x 0.02 = -0.04 units, applied even though the controller is
  // disabled.
  EXPECT_NEAR(mover->GetTransform()->Position().z - frozen.z, -2.0f * kDt, 1e-4f);
}

// No Steer is attached, so the mover steps only when the test calls OnUpdate. The two pushes sum
// to 3 units per second, or 0.06 units in one step, and are cleared by that step.
TEST_F(MoverTest, PushesInOneFrameAddUpAndLastOneFrame) {
  JoystickMover* mover = Player();
  Frames(1);
  const float x0 = mover->GetTransform()->Position().x;
  mover->Move({1, 0, 0});
  mover->Move({2, 0, 0});
  mover->OnUpdate();
  const float x1 = mover->GetTransform()->Position().x;
  EXPECT_NEAR(x1 - x0, 3.0f * kDt, 1e-3f);
  EXPECT_EQ(mover->OuterMotion(), eng::Vec3(0.0f));
  mover->OnUpdate();
  EXPECT_NEAR(mover->GetTransform()->Position().x, x1, 1e-5f) << "no push, idle stick: no move";
}

TEST_F(MoverTest, MovableObjectsUnderfootStopCollidingForOneMoveOnly) {
  JoystickMover* mover = Player();
  eng::CharacterController* controller = mover->Controller();
  // A loose crate the player stands in, a static post, and a crate some other rule already ignores.
  eng::Object* crate = eng::CreateObject("Crate");
  crate->GetTransform()->SetPosition({0.3f, 0.5f, 0});
  auto* crateBox = crate->AddComponent<eng::BoxCollider>();
  // Kinematic, so the crate stays where it was put while still counting as a movable object.
  crate->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
  eng::Object* post = eng::CreateObject("Post");
  post->SetStatic(true);
  post->GetTransform()->SetPosition({-0.3f, 0.5f, 0});
  auto* postBox = post->AddComponent<eng::BoxCollider>();
  postBox->SetSize({0.3f, 1, 0.3f});
  eng::Object* other = eng::CreateObject("Other");
  other->GetTransform()->SetPosition({0, 0.5f, 0.3f});
  auto* otherBox = other->AddComponent<eng::BoxCollider>();
  otherBox->SetSize({0.3f, 1, 0.3f});
  // This pair is switched off before the mover looks. The mover must leave it out of its own list,
  // or its clean-up would switch the collision back on.
  eng::Physics::IgnoreCollision(controller, otherBox);
  Frames(1);

  // The two halves of a move are called by hand to see the state between them, which a whole
  // UpdateMove would already have undone.
  mover->PreCharacterControllerUpdate();
  EXPECT_EQ(mover->IgnoredColliders(), std::vector<eng::Collider*>{crateBox});
  EXPECT_TRUE(eng::Physics::GetIgnoreCollision(controller, crateBox));
  EXPECT_FALSE(eng::Physics::GetIgnoreCollision(controller, postBox));
  mover->PostCharacterControllerUpdate();
  EXPECT_FALSE(eng::Physics::GetIgnoreCollision(controller, crateBox));
  EXPECT_TRUE(eng::Physics::GetIgnoreCollision(controller, otherBox))
      << "someone else's choice survives the move";

  // A whole move leaves nothing switched off.
  mover->UpdateMove(eng::Vec3(0.0f));
  EXPECT_TRUE(mover->IgnoredColliders().empty());
  EXPECT_FALSE(eng::Physics::GetIgnoreCollision(controller, crateBox));
}

// Supplies path-finding bots; each test decides whether there is a navigation mesh to walk on.
class NavMoverTest : public CharacterTest {
 protected:
  NavMeshMover* Bot(bool canMove, eng::Vec3 at = {0, 0, 0}) {
    world.BeginBuild();
    eng::Object* o = eng::CreateObject("Bot");
    o->GetTransform()->SetPosition(at);
    auto* agent = o->AddComponent<eng::NavMeshAgent>();
    agent->SetStoppingDistance(0.5f);
    auto* mover = o->AddComponent<NavMeshMover>();
    // Set inside the build, so the mover has its flag and speed when it starts and sets up the
    // agent from them.
    mover->canMove = canMove;
    mover->speed = 4.0f;
    world.EndBuild();
    return mover;
  }
};

TEST_F(NavMoverTest, AnAgentStartsStoppedExactlyWhenItsMoverMayNotMove) {
  for (bool canMove : {true, false}) {
    NavMeshMover* mover = Bot(canMove);
    eng::NavMeshAgent* agent = mover->Agent();
    EXPECT_EQ(agent->IsStopped(), !canMove);
    EXPECT_EQ(agent->Avoidance(), eng::NavAvoidance::None);
    EXPECT_EQ(agent->Speed(), 4.0f);
    EXPECT_EQ(agent->AngularSpeed(), mover->rotationSpeed);
    // Later changes must reach the agent at once, with no frame in between.
    mover->SetCanMove(!canMove);
    EXPECT_EQ(agent->IsStopped(), canMove);
    mover->SetSpeed(2.0f);
    EXPECT_EQ(agent->Speed(), 2.0f);
  }
}

TEST_F(NavMoverTest, ArrivalNeedsNoPendingPathAndEitherNoPathOrStandingStill) {
  eng::NavGeometry floor;
  floor.AddFloor({0, 0, 0}, {30, 30});
  ASSERT_TRUE(eng::NavMeshSystem::Get()->BuildFrom(floor));
  NavMeshMover* mover = Bot(true);
  Frames(1);
  EXPECT_TRUE(mover->IsReachedDestination()) << "no path, standing within the stopping distance";
  mover->SetDestination({8, 0, 0});
  // No frame has run since the request, so the path is still unsolved. Being close to the old goal
  // must not count as arrival at the new one.
  EXPECT_FALSE(mover->IsReachedDestination()) << "path pending";
  Frames(5);
  EXPECT_FALSE(mover->IsReachedDestination()) << "on its way";
  // Eight units at a speed of 4 take about 2 seconds; 300 frames allow 6, so the limit only stops
  // a bot that never arrives.
  for (int i = 0; i < 300 && !mover->IsReachedDestination(); ++i) Frames(1);
  EXPECT_TRUE(mover->IsReachedDestination());
  // The agent may halt up to 0.5 short of the goal, its stopping distance, and the tolerance adds
  // a little to that.
  EXPECT_NEAR(mover->GetTransform()->Position().x, 8.0f, 0.6f);
}

}  // namespace
}  // namespace game::test
