// Small scene components: the camera's catch-up and lock, timed removal, random animator values, the
// cheering audience, the lobby figures, preset placement and the vector helpers.
#include <cmath>

#include "character_fixture.h"
#include "characters/audience.h"
#include "characters/auto_destructor.h"
#include "characters/auto_random_value.h"
#include "characters/bounds_ulti.h"
#include "characters/camera_controller.h"
#include "characters/character_lobby.h"
#include "characters/preset_positioner.h"
#include "characters/skin_changer.h"
#include "characters/vector_ulti.h"
#include "content/characters/lobby_figures.h"
#include "eng/anim/animator.h"
#include "eng/audio/audio_listener.h"
#include "eng/render/camera.h"
#include "flow/lobby_manager.h"

namespace game::test {
namespace {

// Checks small components that act by themselves on a frame, on a timer or on being enabled, along
// with a few pure helper functions. The tests set the public fields, let the world run for a
// chosen time and compare positions, animator values or activity. The camera tests share this
// fixture, which hands its controller to the game manager; the player they follow comes from the
// level, so a level has to exist first. Several checks run no frame on purpose, to show that the
// effect is immediate.
class CameraTest : public CharacterTest {
 protected:
  CameraTest() {
    eng::Object* cam = eng::CreateObject("Main Camera");
    controller = cam->AddComponent<CameraController>();
    controller->camera = cam->AddComponent<eng::Camera>();
    // The listener has an object of its own because it goes to the player, while the camera stays
    // an offset away.
    controller->audioListener = eng::CreateObject("Ears")->AddComponent<eng::AudioListener>();
    controller->offset = {0, 6, -8};
    // Starts far from any target, so that the catch-up takes more than one frame.
    cam->GetTransform()->SetPosition({20, 30, 50});
    gm->mainCamera = controller;
  }
  eng::Transform& Cam() { return *controller->GetTransform(); }
  CameraController* controller = nullptr;
};

TEST_F(CameraTest, FollowingCatchesUpSmoothlyWithDepthSnappedThenLocksAtTheOffsetHeight) {
  Character* player = Contestant<Character>("Player", {1, 0, 2});
  Level()->SetPlayer(player);
  controller->SetIsFollowing(true);
  Frames(1);
  // The player at (1, 0, 2) plus the offset (0, 6, -8).
  const eng::Vec3 target{1, 6, -6};
  EXPECT_EQ(Cam().Position().z, target.z);
  EXPECT_GT(std::abs(Cam().Position().x - target.x), 0.5f) << "x eases in";
  // x started at 20, 19 units from the target. Less than 19 shows that it moved, and more than 0.5
  // that it did not jump there.
  EXPECT_LT(std::abs(Cam().Position().x - target.x), 19.0f);
  EXPECT_EQ(controller->Camera()->GetTransform(), &Cam());
  // Allows up to 4 seconds of frames for the easing to finish.
  for (int i = 0; i < 200 && !controller->PositionReached(); ++i) Frames(1);
  ASSERT_TRUE(controller->PositionReached());
  EXPECT_EQ(Cam().Position(), target);
  player->GetTransform()->SetPosition({4, 3, 5});
  Frames(1);
  // x is 4 and z is 5 - 8 = -3. The height stays 6 although the player rose to 3; adding the two
  // would give 9.
  EXPECT_EQ(Cam().Position(), eng::Vec3(4, 6, -3)) << "locked on, height from the offset alone";
  EXPECT_EQ(controller->audioListener->GetTransform()->Position(), eng::Vec3(4, 3, 5));
  // Turning following on again drops the lock, so the camera eases in anew.
  controller->SetIsFollowing(true);
  EXPECT_FALSE(controller->PositionReached());
}

// The level exists but has no player set, so there is no target even though following is on.
TEST_F(CameraTest, WithoutAPlayerTheCameraAndTheListenerStayPut) {
  Level();
  controller->SetIsFollowing(true);
  Frames(5);
  EXPECT_EQ(Cam().Position(), eng::Vec3(20, 30, 50));
  EXPECT_EQ(controller->audioListener->GetTransform()->Position(), eng::Vec3(0.0f));
}

TEST_F(CharacterTest, AnAutoDestructorDisabledInTimeStaysAndReEnablingRestartsTheClock) {
  eng::Object* fx = eng::CreateObject("Fx");
  auto* removal = fx->AddComponent<AutoDestructor>();
  removal->isPutToPool = false;
  removal->timeDestroy = 1.0f;
  // The component was already enabled when its fields were set; switching it off and on starts the
  // clock with the new time.
  removal->SetEnabled(false);
  removal->SetEnabled(true);
  world.Advance(0.6f, kDt);
  removal->SetEnabled(false);
  // 0.6 s enabled plus 0.8 s disabled passes the one-second limit, so removal here would mean that
  // the old clock kept running.
  world.Advance(0.8f, kDt);
  EXPECT_TRUE(fx->ActiveSelf());
  removal->SetEnabled(true);
  world.Advance(0.9f, kDt);
  EXPECT_TRUE(fx->ActiveSelf()) << "a full second again";
  // Brings the time since re-enabling to about 1.1 s, just past the limit.
  world.Advance(0.2f, kDt);
  EXPECT_FALSE(fx->ActiveSelf());
}

// The first row starts at an ordinary value and must be redrawn; the second starts at the stop
// value 9 and must keep it. The two advances straddle the halfway point of the one-second state.
TEST_F(CharacterTest, ARandomAnimatorValueIsDrawnPartWayThroughItsStateUnlessItHoldsTheStopValue) {
  struct Row {
    int start;
    bool changes;
  };
  for (const Row& row : {Row{0, true}, Row{9, false}}) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddParameter("Pose", eng::AnimatorParameterType::Int);
    controller->AddParameter("Next", eng::AnimatorParameterType::Trigger);
    eng::AnimatorState& state = controller->AddState("Idle", nullptr);
    state.AddBehaviour<AutoRandomValue>();
    eng::Object* figure = eng::CreateObject("Figure");
    auto* animator = figure->AddComponent<eng::Animator>();
    animator->SetController(controller);
    auto* behaviour = animator->GetBehaviour<AutoRandomValue>();
    ASSERT_NE(behaviour, nullptr);
    behaviour->valueParameter = "Pose";
    behaviour->minValue = 3;
    behaviour->maxValue = 4;
    behaviour->stopValue = 9;
    behaviour->percentCompleteBeforeCallTrigger = 0.5f;
    animator->SetInteger("Pose", row.start);
    Frames(1);
    world.Advance(0.3f, kDt);
    EXPECT_EQ(animator->GetInteger("Pose"), row.start) << "not before half the state's second";
    world.Advance(0.3f, kDt);
    const int value = animator->GetInteger("Pose");
    if (row.changes) {
      // Both ends of the range can be drawn.
      EXPECT_TRUE(value == 3 || value == 4) << value;
    } else {
      EXPECT_EQ(value, 9);
    }
    eng::Destroy(figure);
    Frames(1);
  }
}

TEST_F(CharacterTest, TheAudienceCheersOnceAtTheFirstWinningFrame) {
  TestLevel* lvl = Level();
  world.BeginBuild();
  eng::Object* o = eng::CreateObject("Fan");
  ContestantBodyOptions options;
  options.ragdoll = false;
  AddContestantBody(*o, options);
  auto* fan = o->AddComponent<Audience>();
  world.EndBuild();
  // Read before any frame has run, so the idle pose must already be drawn when the fan is created.
  const int idle = fan->Animator()->GetInteger("RandomIdle");
  EXPECT_TRUE(idle >= 0 && idle < 10);
  Frames(3);
  EXPECT_FALSE(fan->IsWin());
  lvl->SetResult(LevelResult::Win);
  Frames(1);
  EXPECT_TRUE(fan->IsWin());
  const int win = fan->Animator()->GetInteger("RandomWin");
  EXPECT_TRUE(win >= 0 && win < 6);
  // -1 lies outside the 0 to 5 that a cheer can draw, so a second cheer in the following winning
  // frames would overwrite it.
  fan->Animator()->SetInteger("RandomWin", -1);
  Frames(3);
  EXPECT_EQ(fan->Animator()->GetInteger("RandomWin"), -1) << "cheered once";
}

// Registration and numbers are checked straight after the build, without a frame; the hat is read
// only after two frames.
TEST_F(CharacterTest, LobbyFiguresRegisterWithTheLobbyAndShowTheirNumbersAtOnce) {
  eng::Scene& lobby = world.CreateScene("Lobby");
  world.BeginBuild();
  lobby.CreateObject("LobbyManager")->AddComponent<LobbyManager>();
  CharacterLobby* player = AddLobbyFigures(lobby);
  world.EndBuild();
  ASSERT_NE(player, nullptr);
  const LevelManager* manager = LevelManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Player(), player);
  EXPECT_EQ(manager->Characters().size(), 5u);
  EXPECT_EQ(player->Number(), gm->PlayerNumber());
  for (const Character* c : manager->Characters()) {
    EXPECT_GE(c->Number(), 0);
    if (c != player) {
      // The player's number is reserved, so no other figure may wear it.
      EXPECT_NE(c->Number(), gm->PlayerNumber());
    }
  }
  Frames(2);
  EXPECT_EQ(player->SkinCharacter()->TypeHat(), 11) << "dressed as the player";
}

TEST_F(CharacterTest, APresetPositionerPlacesItsObjectWhenEnabledLocallyOrInTheWorld) {
  eng::Object* parent = eng::CreateObject("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  for (bool local : {true, false}) {
    eng::Object* o = eng::CreateObject("Placed", parent);
    auto* preset = o->AddComponent<PresetPositioner>();
    // Kept disabled while the fields are filled in, so that enabling applies the finished preset.
    preset->SetEnabled(false);
    preset->isLocally = local;
    preset->canSet = true;
    preset->presetPosition = {1, 2, 3};
    preset->presetRotation = eng::Euler(0, 90, 0);
    preset->presetScale = {2, 2, 2};
    preset->SetEnabled(true);
    const eng::Vec3 p = local ? o->GetTransform()->LocalPosition() : o->GetTransform()->Position();
    EXPECT_NEAR(eng::Distance(p, {1, 2, 3}), 0.0f, 1e-5f);
    EXPECT_EQ(o->GetTransform()->LocalScale(), eng::Vec3(2.0f));
    // From here the copy runs the other way: SetPosition stores the object's present place in the
    // preset. Under a parent at x = 10, local (5, 5, 5) is stored as it is or as (15, 5, 5) in
    // world space.
    o->GetTransform()->SetLocalPosition({5, 5, 5});
    preset->SetPosition();
    EXPECT_NEAR(eng::Distance(preset->presetPosition, local ? eng::Vec3(5, 5, 5) : eng::Vec3(15, 5, 5)), 0.0f,
                1e-5f);
  }
}

TEST(VectorUlti, AnglesOnTheGroundPlaneAndComponentHelpers) {
  // Angles run from +X towards +Z within 0 to 360 and ignore height. So (0, 0, -3) gives 270
  // rather than -90, and (-1, 5, 0) still gives 180.
  const struct {
    eng::Vec3 v;
    float angle;
  } rows[] = {{{1, 0, 0}, 0}, {{0, 0, 1}, 90}, {{-1, 5, 0}, 180}, {{0, 0, -3}, 270}, {{1, 0, -1}, 315}};
  for (const auto& r : rows) EXPECT_NEAR(VectorUlti::GetAngleFromVector(r.v), r.angle, 1e-3f);
  const eng::Vec3 v = VectorUlti::GetVectorFromAngle(90);
  EXPECT_NEAR(v.x, 0, 1e-6f);
  EXPECT_NEAR(v.z, 1, 1e-6f);
  // An empty optional keeps the component, so x and z stay and only y becomes 7.
  EXPECT_EQ(VectorUlti::Set(eng::Vec3(1, 2, 3), std::nullopt, 7.0f), eng::Vec3(1, 7, 3));
  EXPECT_EQ(VectorUlti::ToVectorXZ(eng::Vec3(1, 2, 3)), eng::Vec2(1, 3));
  EXPECT_EQ(VectorUlti::ToVectorXZ(eng::Vec2(1, 3)), eng::Vec3(1, 0, 3));
  // A quaternion and its negation describe the same rotation, so they must compare as equal
  // although every component differs in sign.
  EXPECT_TRUE(VectorUlti::Approximately(eng::Euler(0, 10, 0), -eng::Euler(0, 10, 0), 1e-4f));
  EXPECT_FALSE(VectorUlti::Approximately(eng::Euler(0, 10, 0), eng::Euler(0, 40, 0), 1e-3f));
  // The box has no depth, with z at 3 on both sides, so every random point must land exactly on
  // that plane and still count as inside.
  const eng::Bounds box = eng::Bounds::FromMinMax({-1, 2, 3}, {1, 4, 3});
  for (int i = 0; i < 50; ++i) {
    const eng::Vec3 p = BoundsUlti::RandomPoint(box);
    EXPECT_TRUE(box.Contains(p));
    EXPECT_EQ(p.z, 3.0f);
  }
}

}  // namespace
}  // namespace game::test
