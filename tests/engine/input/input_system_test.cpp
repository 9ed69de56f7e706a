// Pointer, touch, key and app state built by the input system from scripted events.
#include "eng/input/input_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/log.h"
#include "eng/input/input.h"

namespace {

using eng::Vec2;

// Members are initialised in declaration order, and each needs the one above it: the input system
// is installed into the world, and the script comes from the input system. Keep that order.
struct Rig {
  eng::World world;
  eng::InputSystem& input = eng::InputSystem::Install(world);
  eng::ScriptedInput& script = input.UseScripted();
  void Frame() { world.Frame(1.0f / 60.0f); }
};

// Expected pointer state after one frame. `touches` includes a touch that ended in that frame.
struct PointerRow {
  const char* what;
  bool pressed, held, released;
  Vec2 position;
  int touches;
};

TEST(InputPointer, PressMoveReleaseAcrossFrames) {
  Rig r;
  // Calls up to a NextFrame land in the same frame, so this fills three frames and the PointerUp
  // below falls in the fourth. The "after" row is a fifth frame with no events.
  r.script.PointerMove({5, 5})
      .NextFrame()
      .PointerDown({10, 20})
      .NextFrame()
      .PointerMove({30, 40})
      .NextFrame();
  r.script.PointerUp({31, 41});
  // In the "up" row the pointer is no longer held, but its touch still counts as 1 so the end can
  // be seen. One frame later the count is 0 and the position stays where the release was.
  const PointerRow rows[] = {
      {"hover", false, false, false, {5, 5}, 0},   {"down", true, true, false, {10, 20}, 1},
      {"drag", false, true, false, {30, 40}, 1},   {"up", false, false, true, {31, 41}, 1},
      {"after", false, false, false, {31, 41}, 0},
  };
  for (const PointerRow& row : rows) {
    r.Frame();
    SCOPED_TRACE(row.what);
    EXPECT_EQ(eng::Input::PointerPressed(), row.pressed);
    EXPECT_EQ(eng::Input::PointerHeld(), row.held);
    EXPECT_EQ(eng::Input::PointerReleased(), row.released);
    EXPECT_EQ(eng::Input::PointerPosition(), row.position);
    EXPECT_EQ(eng::Input::TouchCount(), row.touches);
  }
}

TEST(InputPointer, PressAndReleaseInOneFrameReportBothInOrder) {
  Rig r;
  r.script.PointerDown({1, 2}).PointerUp({3, 4});
  r.Frame();
  EXPECT_TRUE(r.input.PointerPressed());
  EXPECT_TRUE(r.input.PointerReleased());
  // Held describes the state after all of the frame's events, while pressed and released record
  // that something happened during it. Down then up therefore gives both of those but not held.
  EXPECT_FALSE(r.input.PointerHeld());
  ASSERT_EQ(r.input.PointerEvents().size(), 2u);
  EXPECT_EQ(r.input.PointerEvents()[0].kind, eng::PointerEvent::Kind::Down);
  EXPECT_EQ(r.input.PointerEvents()[1].kind, eng::PointerEvent::Kind::Up);
  ASSERT_EQ(r.input.TouchCount(), 1);
  // A touch has one phase per frame and the last event decides it, so Began is not seen for this
  // tap.
  EXPECT_EQ(r.input.GetTouch(0).phase, eng::TouchPhase::Ended);
  r.Frame();
  EXPECT_EQ(r.input.TouchCount(), 0);
}

TEST(InputPointer, FirstFingerStaysPrimaryAndASecondNeverTakesOver) {
  Rig r;
  // All six frames are queued before the first one runs. Finger 7 leads, 8 joins while 7 is down
  // and outlasts it, and 9 lands after both are gone.
  r.script.TouchDown(7, {100, 100}).NextFrame();
  r.script.TouchDown(8, {200, 200}).TouchMove(7, {110, 100}).NextFrame();
  r.script.TouchUp(7, {120, 100}).NextFrame();
  r.script.TouchMove(8, {250, 250}).NextFrame();
  r.script.TouchUp(8, {250, 250}).NextFrame();
  r.script.TouchDown(9, {5, 5});

  r.Frame();
  EXPECT_TRUE(r.input.PointerPressed());
  EXPECT_EQ(r.input.GetTouch(0).phase, eng::TouchPhase::Began);
  r.Frame();
  EXPECT_FALSE(r.input.PointerPressed()) << "a second finger is not a new press";
  ASSERT_EQ(r.input.TouchCount(), 2);
  EXPECT_EQ(r.input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(r.input.GetTouch(0).phase, eng::TouchPhase::Moved);
  // The delta is the movement since the previous frame: x goes from 100 to 110.
  EXPECT_EQ(r.input.GetTouch(0).deltaPosition, Vec2(10, 0));
  EXPECT_EQ(r.input.GetTouch(1).phase, eng::TouchPhase::Began);
  EXPECT_EQ(r.input.PointerPosition(), Vec2(110, 100));
  r.Frame();
  EXPECT_TRUE(r.input.PointerReleased());
  // Finger 8 had no event this frame. It is still at index 1 because the ended finger 7 keeps
  // index 0 until the next frame.
  EXPECT_EQ(r.input.GetTouch(1).phase, eng::TouchPhase::Stationary);
  r.Frame();
  // Finger 8 is still down and moving, but it does not inherit the pointer, which stays at finger
  // 7's release point.
  EXPECT_FALSE(r.input.PointerHeld());
  EXPECT_EQ(r.input.PointerPosition(), Vec2(120, 100)) << "a non-primary finger does not move the pointer";
  r.Frame();
  // Finger 8 lifts in this frame. Finger 7's lift already released the pointer, so no second
  // release may follow.
  EXPECT_FALSE(r.input.PointerReleased());
  r.Frame();
  EXPECT_TRUE(r.input.PointerPressed()) << "the next first finger is primary again";
  EXPECT_EQ(r.input.PointerPosition(), Vec2(5, 5));
}

TEST(InputPointer, SourceChangeCancelsWhatWasHeld) {
  Rig r;
  r.script.PointerDown({1, 1}).KeyDown(eng::KeyCode::W);
  r.Frame();
  // This call is the source change. No up event was scripted, so the Cancel and the key release
  // seen in the next frame come from the change itself.
  r.input.UseScripted();
  r.Frame();
  EXPECT_FALSE(r.input.PointerHeld());
  EXPECT_FALSE(r.input.Key(eng::KeyCode::W));
  EXPECT_TRUE(r.input.KeyReleased(eng::KeyCode::W));
  ASSERT_EQ(r.input.PointerEvents().size(), 1u);
  EXPECT_EQ(r.input.PointerEvents()[0].kind, eng::PointerEvent::Kind::Cancel);
}

TEST(InputKeys, PressedHeldReleasedAndRepeatsIgnored) {
  Rig r;
  // Built by hand so that the repeat flag can be set, then passed in through Push.
  eng::InputEvent repeat;
  repeat.type = eng::InputEventType::KeyDown;
  repeat.key = eng::KeyCode::A;
  repeat.repeat = true;
  r.script.KeyDown(eng::KeyCode::A).NextFrame().Push(repeat).NextFrame().KeyUp(eng::KeyCode::A);
  r.Frame();
  EXPECT_TRUE(eng::Input::KeyPressed(eng::KeyCode::A));
  EXPECT_TRUE(eng::Input::Key(eng::KeyCode::A));
  EXPECT_FALSE(eng::Input::Key(eng::KeyCode::B));
  r.Frame();
  // The repeat arrives in this frame. It must not count as a new press, yet the key stays held.
  EXPECT_FALSE(eng::Input::KeyPressed(eng::KeyCode::A));
  EXPECT_TRUE(eng::Input::Key(eng::KeyCode::A));
  r.Frame();
  EXPECT_TRUE(eng::Input::KeyReleased(eng::KeyCode::A));
  EXPECT_FALSE(eng::Input::Key(eng::KeyCode::A));
}

TEST(InputKeys, EscapeIsBackAndSpaceTapsWhereThePointerIs) {
  Rig r;
  int backs = 0;
  r.input.onBack.Add([&] { ++backs; });
  // PressKey puts the key down in this frame and up in the next, which is why the tap made from
  // Space is released one frame later. The Back queued below shares that second frame.
  r.script.PointerMove({40, 50}).PressKey(eng::KeyCode::Escape).PressKey(eng::KeyCode::Space).NextFrame();
  r.script.Back();
  r.Frame();
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(r.input.BackPressed());
  EXPECT_TRUE(r.input.PointerPressed());
  EXPECT_EQ(r.input.PointerPosition(), Vec2(40, 50));
  r.Frame();
  // Escape and the Back event each notify once. Letting go of Escape in this frame adds no third
  // call.
  EXPECT_EQ(backs, 2);
  EXPECT_TRUE(r.input.PointerReleased());
  r.input.SetSpaceIsTap(false);
  r.script.PressKey(eng::KeyCode::Space);
  r.Frame();
  // With the option off, Space no longer presses the pointer. No back event came in this frame
  // either, so BackPressed has fallen back to false.
  EXPECT_FALSE(r.input.PointerPressed());
  EXPECT_FALSE(r.input.BackPressed());
}

TEST(InputApp, FocusPauseQuitAndResizeEvents) {
  Rig r;
  // All callbacks write to one list, so the final comparison checks the order between different
  // events as well as how often each fired.
  std::vector<std::string> seen;
  r.input.onFocusChanged.Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
  r.input.onPauseChanged.Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
  r.input.onQuitRequested.Add([&] { seen.push_back("quit"); });
  r.input.onWindowResized.Add(
      [&](Vec2 s) { seen.push_back(std::to_string(int(s.x)) + "x" + std::to_string(int(s.y))); });
  // Focus loss and pause are sent twice on purpose: only a change of state notifies, so "blur" and
  // "pause" appear once each.
  r.script.KeyDown(eng::KeyCode::D).Focus(false).Focus(false).Pause(true).Pause(true).Resize({1080, 1920});
  r.script.NextFrame().Pause(false).Focus(true).Quit();
  r.Frame();
  EXPECT_FALSE(r.input.HasFocus());
  EXPECT_TRUE(r.input.Paused());
  EXPECT_FALSE(r.input.Key(eng::KeyCode::D)) << "keys held when focus goes are let go";
  EXPECT_EQ(r.input.WindowSize(), Vec2(1080, 1920));
  r.Frame();
  // Nothing is scripted for this frame. The quit request outlives it, and the list shows that
  // "quit" is not announced again.
  r.Frame();
  EXPECT_TRUE(r.input.QuitRequested()) << "a quit request stays until cleared";
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "1080x1920", "resume", "focus", "quit"}));
}

TEST(InputFacade, ReadsSafeDefaultsWithoutAWorldAndLogsBadTouchIndex) {
  // These reads must come before the Rig, which creates the world and its input system.
  EXPECT_FALSE(eng::Input::PointerPressed());
  EXPECT_EQ(eng::Input::TouchCount(), 0);
  Rig r;
  eng::LogCapture log;
  // A bad index gives back a touch with finger id 0 and logs an error, so a caller still gets a
  // value to read.
  EXPECT_EQ(r.input.GetTouch(3).fingerId, 0);
  EXPECT_TRUE(log.Contains("InputSystem::GetTouch: index 3 out of range (0 touches)"));
}

}  // namespace
