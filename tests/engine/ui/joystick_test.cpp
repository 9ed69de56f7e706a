// The on-screen joystick: axes and distance from a finger, keys, floating base, lookup by name.
#include "eng/ui/joystick.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "ui_rig.h"

namespace {

using eng::Joystick;
using eng::Vec2;
using eng::testing::UIRig;

// Scripts pointer and key events against a joystick on the rig's canvas, then reads back its axes,
// distance, knob and base. A scripted event takes effect once a frame runs, so each script is
// followed by Frame before the checks. NextFrame puts the press and the move in separate frames,
// which is why those tests run two.
struct StickRig : UIRig {
  explicit StickRig(Vec2 window = {540, 960}) : UIRig(window) {
    stick = eng::UIFactory::CreateJoystick(canvasObject);
    stick->mode = Joystick::Mode::Fixed;
    Frame();
  }
  /// The base's centre (canvas x 540, y 480 in the lower half) plus an offset in canvas units.
  Vec2 At(Vec2 offset) const { return ToWindow(Vec2{540, 480} + offset); }
  Joystick* stick;
};

TEST(Joystick, AxesAndDistanceFollowTheFingerWithinTheBaseRadius) {
  struct Row {
    Vec2 offset;  // canvas units from the base's centre; the base's radius is 150
    Vec2 axes;
    float distance;
  };
  // The axes are the offset divided by 150, cut to length 1: {-90, 120} is 150 long and gives
  // (-0.6, 0.8), {30, 40} is 50 long and gives a distance of 1/3, and {300, 0} stops at 1.
  const Row rows[] = {
      {{0, 0}, {0, 0}, 0.0f},   {{75, 0}, {0.5f, 0}, 0.5f},        {{0, -150}, {0, -1}, 1.0f},
      {{300, 0}, {1, 0}, 1.0f}, {{-90, 120}, {-0.6f, 0.8f}, 1.0f}, {{30, 40}, {0.2f, 0.26667f}, 0.33333f},
  };
  // Both windows have the same shape, so a canvas offset covers twice the pixels in the larger one
  // and must still give the same axes.
  for (Vec2 window : {Vec2{540, 960}, Vec2{1080, 1920}}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(::testing::Message() << r.offset.x << "," << r.offset.y << " at " << window.x);
      StickRig rig(window);
      rig.script.PointerDown(rig.At({0, 0})).NextFrame().PointerMove(rig.At(r.offset));
      rig.Frame(2);
      EXPECT_TRUE(rig.stick->Held());
      EXPECT_NEAR(rig.stick->Horizontal(), r.axes.x, 1e-3f);
      EXPECT_NEAR(rig.stick->Vertical(), r.axes.y, 1e-3f);
      EXPECT_NEAR(rig.stick->Distance(), r.distance, 1e-3f);
      // The knob shows the same offset, clamped to the rim.
      EXPECT_NEAR(glm::length(rig.stick->Knob()->AnchoredPosition()), r.distance * 150.0f, 0.1f);
      rig.script.PointerUp(rig.At(r.offset));
      rig.Frame();
      EXPECT_EQ(rig.stick->Distance(), 0.0f);
      EXPECT_FALSE(rig.stick->Held());
    }
  }
}

TEST(Joystick, FloatingBaseJumpsUnderTheFingerAndGoesBack) {
  StickRig rig;
  rig.stick->mode = Joystick::Mode::Floating;
  const Vec2 rest = rig.stick->Background()->AnchoredPosition();
  // The press moves the base, so the later 75 units to the right read as 75 / 150 = 0.5. Measured
  // from the resting place, the finger would be at (-225, -200) and the axis negative.
  rig.script.PointerDown(rig.At({-300, -200})).NextFrame().PointerMove(rig.At({-300 + 75, -200}));
  rig.Frame(2);
  EXPECT_EQ(rig.stick->Background()->AnchoredPosition(), rest + Vec2(-300, -200));
  EXPECT_NEAR(rig.stick->Horizontal(), 0.5f, 1e-3f);
  rig.script.PointerUp();
  rig.Frame();
  EXPECT_EQ(rig.stick->Background()->AnchoredPosition(), rest);
}

TEST(Joystick, KeysDriveItWhileNoFingerDoes) {
  StickRig rig;
  rig.script.KeyDown(eng::KeyCode::W).KeyDown(eng::KeyCode::D);
  rig.Frame();
  // Two keys at right angles give (1, 1) scaled to length 1, so each axis is 1/√2 and a diagonal
  // is no stronger than a single key.
  EXPECT_NEAR(rig.stick->Horizontal(), 0.70711f, 1e-4f);
  EXPECT_NEAR(rig.stick->Vertical(), 0.70711f, 1e-4f);
  EXPECT_NEAR(rig.stick->Distance(), 1.0f, 1e-5f);
  EXPECT_TRUE(rig.stick->KeyDriven());
  rig.script.KeyUp(eng::KeyCode::W).KeyUp(eng::KeyCode::D).KeyDown(eng::KeyCode::LeftArrow);
  rig.Frame();
  EXPECT_EQ(rig.stick->Direction(), Vec2(-1, 0));
  rig.script.KeyUp(eng::KeyCode::LeftArrow);
  rig.Frame();
  EXPECT_EQ(rig.stick->Distance(), 0.0f);
  EXPECT_FALSE(rig.stick->KeyDriven());
}

TEST(Joystick, EnabledAndDisabledByName) {
  StickRig rig;
  EXPECT_EQ(Joystick::Find("Movement"), rig.stick);
  rig.script.PointerDown(rig.At({0, 0})).NextFrame().PointerMove(rig.At({150, 0}));
  rig.Frame(2);
  ASSERT_EQ(rig.stick->Distance(), 1.0f);
  EXPECT_TRUE(Joystick::SetEnabledByName("Movement", false));
  EXPECT_EQ(rig.stick->Distance(), 0.0f) << "disabling lets go at once";
  rig.script.PointerMove(rig.At({-150, 0})).NextFrame().KeyDown(eng::KeyCode::A);
  rig.Frame(2);
  EXPECT_EQ(rig.stick->Distance(), 0.0f) << "a disabled joystick ignores fingers and keys";
  EXPECT_TRUE(Joystick::SetEnabledByName("Movement", true));
  // No new event is needed: the finger is still down at (-150, 0) and A is still held. Both point
  // left, so the direction is the same whichever drives the stick.
  rig.Frame();
  EXPECT_EQ(rig.stick->Direction(), Vec2(-1, 0));
  eng::LogCapture log;
  EXPECT_FALSE(Joystick::SetEnabledByName("Steering", true));
  EXPECT_TRUE(log.Contains("Joystick::SetEnabledByName: no joystick named 'Steering'"));
  // rig.stick dangles after this, so the last check goes by name.
  eng::DestroyImmediate(rig.stick->GetObject());
  EXPECT_EQ(Joystick::Find("Movement"), nullptr);
}

}  // namespace
