// Scripted input: queues pointer, touch, key and app events frame by frame, so tests and the
// autoplay bot drive the game through the same path as a person.
#pragma once

#include <deque>
#include <vector>

#include "eng/input/input_source.h"

namespace eng {

/// A script of input events, delivered one frame per poll.
///
/// Commands are queued at the script cursor, a frame offset counted from the next poll (0 = the
/// next frame). `NextFrame` moves the cursor on; polling moves every queued frame one closer.
/// Compound commands (`Tap`, `Drag`, `PressKey`) spread over the frames after the cursor without
/// moving it, so a caller that queues one tap per frame gets a clean down/up sequence.
class ScriptedInput final : public InputSource {
 public:
  // [SECTION] Mouse (the primary pointer on desktop)
  /// Presses the left button at `position` (window pixels, top-left origin).
  ScriptedInput& PointerDown(Vec2 position);
  ScriptedInput& PointerMove(Vec2 position);
  /// Releases the left button at `position`.
  ScriptedInput& PointerUp(Vec2 position);
  /// Releases the left button where the pointer last was.
  ScriptedInput& PointerUp();
  /// Down at the cursor frame, up one frame later at the same place.
  ScriptedInput& Tap(Vec2 position);
  /// Down at `from` on the cursor frame, `frames` (>= 1) evenly spaced moves on the following frames
  /// ending at `to`, and the release on the frame after the last move.
  ScriptedInput& Drag(Vec2 from, Vec2 to, int frames);

  // [SECTION] Touches
  ScriptedInput& TouchDown(int64_t fingerId, Vec2 position);
  ScriptedInput& TouchMove(int64_t fingerId, Vec2 position);
  ScriptedInput& TouchUp(int64_t fingerId, Vec2 position);
  ScriptedInput& TouchCancel(int64_t fingerId);

  // [SECTION] Keys and app events
  ScriptedInput& KeyDown(KeyCode key);
  ScriptedInput& KeyUp(KeyCode key);
  /// Key down at the cursor frame, up `holdFrames` (>= 1) frames later.
  ScriptedInput& PressKey(KeyCode key, int holdFrames = 1);
  ScriptedInput& Focus(bool hasFocus);
  /// Sends the app to the background (`paused`) or brings it back.
  ScriptedInput& Pause(bool paused);
  ScriptedInput& Back();
  ScriptedInput& Quit();
  ScriptedInput& Resize(Vec2 windowSize);
  /// Any raw event.
  ScriptedInput& Push(const InputEvent& event);

  // [SECTION] Script cursor
  /// Moves the cursor `frames` (>= 0) frames later.
  ScriptedInput& NextFrame(int frames = 1);
  /// Frames queued from the next poll on, empty ones included.
  int PendingFrames() const { return static_cast<int>(frames_.size()); }
  /// Nothing left to deliver.
  bool Idle() const { return frames_.empty(); }
  /// Drops the whole script and moves the cursor back to the next frame.
  void Clear();

  void Poll(std::vector<InputEvent>& out) override;

 private:
  ScriptedInput& PushAt(int offset, const InputEvent& event);

  std::deque<std::vector<InputEvent>> frames_;
  int cursor_ = 0;
  Vec2 lastPointer_{0.0f};
};

}  // namespace eng
