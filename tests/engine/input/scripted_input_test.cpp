// The script cursor and the multi-frame helpers of scripted input.
#include "eng/input/scripted_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::InputEventType;
using eng::Vec2;

// Each call uses up one frame of the script and keeps only the event types, in order.
std::vector<InputEventType> PollTypes(eng::ScriptedInput& s) {
  std::vector<eng::InputEvent> out;
  s.Poll(out);
  std::vector<InputEventType> types;
  for (const auto& e : out) types.push_back(e.type);
  return types;
}

TEST(ScriptedInput, DragSpreadsEvenMovesOverFramesThenReleases) {
  eng::ScriptedInput s;
  s.Drag({0, 0}, {30, 60}, 3);
  // One frame for the press, three for the moves and one for the release.
  EXPECT_EQ(s.PendingFrames(), 5);
  std::vector<eng::InputEvent> out;
  s.Poll(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::PointerDown);
  for (int i = 1; i <= 3; ++i) {
    // Emptied before each poll so that the size check counts this frame's event alone.
    out.clear();
    s.Poll(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::PointerMove);
    // Each move covers a third of the way, (10, 20), so the third one already lands on the end
    // point where the release follows.
    EXPECT_EQ(out[0].position, Vec2(10.0f * i, 20.0f * i));
  }
  out.clear();
  s.Poll(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::PointerUp);
  EXPECT_EQ(out[0].position, Vec2(30, 60));
  EXPECT_TRUE(s.Idle());
}

TEST(ScriptedInput, TapsQueuedFrameAfterFrameInterleaveCleanly) {
  eng::ScriptedInput s;
  s.Tap({1, 1});
  EXPECT_EQ(PollTypes(s), (std::vector<InputEventType>{InputEventType::PointerDown}));
  // The first tap's release is still waiting for the next poll. This press joins it in the same
  // frame and comes after it, so the two taps do not overlap.
  s.Tap({2, 2});
  EXPECT_EQ(PollTypes(s),
            (std::vector<InputEventType>{InputEventType::PointerUp, InputEventType::PointerDown}));
  EXPECT_EQ(PollTypes(s), (std::vector<InputEventType>{InputEventType::PointerUp}));
  EXPECT_TRUE(PollTypes(s).empty());
}

TEST(ScriptedInput, CursorMovesWithPollsAndNeverGoesBehindTheNextFrame) {
  eng::ScriptedInput s;
  // Two polls must pass before Back appears, in the third. Polling brings the cursor nearer, so a
  // later call with no NextFrame can still join that frame.
  s.NextFrame(2).Back();
  EXPECT_TRUE(PollTypes(s).empty());
  s.Quit();  // cursor now 1 frame ahead: lands with Back
  EXPECT_TRUE(PollTypes(s).empty());
  EXPECT_EQ(PollTypes(s), (std::vector<InputEventType>{InputEventType::Back, InputEventType::Quit}));
  // The script has run dry. The new event lands in the very next poll, not in a frame that has
  // already gone by.
  s.Quit();
  EXPECT_EQ(PollTypes(s), (std::vector<InputEventType>{InputEventType::Quit}));
}

}  // namespace
