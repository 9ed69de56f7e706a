// Scripted input: a frame-indexed queue of raw events.
#include "eng/input/scripted_input.h"

#include <algorithm>

#include "eng/core/log.h"

namespace eng {
namespace {
// Builds a script as a deque of frames, each a list of raw events, with the front entry being what
// the next Poll delivers. Nearly every command makes one event and goes through Push or PushAt,
// which place it relative to cursor_. Poll removes the front frame and steps the cursor back by
// one, so both keep counting from the next poll.
InputEvent MakeTouch(InputEventType type, int64_t id, Vec2 position) {
  InputEvent e = InputEvent::Of(type, position);
  e.fingerId = id;
  return e;
}
InputEvent MakeKey(InputEventType type, KeyCode key) {
  InputEvent e = InputEvent::Of(type);
  e.key = key;
  return e;
}
}  // namespace

ScriptedInput& ScriptedInput::PushAt(int offset, const InputEvent& event) {
  const size_t frame = static_cast<size_t>(std::max(0, offset));
  // Grows the script up to the target frame, leaving empty frames in between: offset 3 on an empty
  // script makes four entries, the first three empty.
  if (frames_.size() <= frame) frames_.resize(frame + 1);
  frames_[frame].push_back(event);
  if (event.type == InputEventType::PointerDown || event.type == InputEventType::PointerMove ||
      event.type == InputEventType::PointerUp) {
    // Follows the order of queueing, not delivery, so after a Drag the PointerUp without a
    // position releases at the drag's end.
    lastPointer_ = event.position;
  }
  return *this;
}

ScriptedInput& ScriptedInput::Push(const InputEvent& event) {
  return PushAt(cursor_, event);
}

ScriptedInput& ScriptedInput::PointerDown(Vec2 position) {
  return Push(InputEvent::Of(InputEventType::PointerDown, position));
}
ScriptedInput& ScriptedInput::PointerMove(Vec2 position) {
  return Push(InputEvent::Of(InputEventType::PointerMove, position));
}
ScriptedInput& ScriptedInput::PointerUp(Vec2 position) {
  return Push(InputEvent::Of(InputEventType::PointerUp, position));
}
ScriptedInput& ScriptedInput::PointerUp() {
  return PointerUp(lastPointer_);
}

ScriptedInput& ScriptedInput::Tap(Vec2 position) {
  PushAt(cursor_, InputEvent::Of(InputEventType::PointerDown, position));
  // With one tap queued per poll, this up is already in the next frame when the following tap adds
  // its down there, so the release is delivered before the new press.
  return PushAt(cursor_ + 1, InputEvent::Of(InputEventType::PointerUp, position));
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int frames) {
  if (frames < 1) {
    Log::Warning("ScriptedInput::Drag: frames must be at least 1 ({}), using 1", frames);
    frames = 1;
  }
  PushAt(cursor_, InputEvent::Of(InputEventType::PointerDown, from));
  for (int i = 1; i <= frames; ++i) {
    // Starts at i = 1 because the down already covers `from`. A drag from x 0 to 100 in 4 frames
    // moves to 25, 50, 75 and 100 on frames 1 to 4 after the cursor, then releases on frame 5.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    PushAt(cursor_ + i, InputEvent::Of(InputEventType::PointerMove, from + (to - from) * t));
  }
  return PushAt(cursor_ + frames + 1, InputEvent::Of(InputEventType::PointerUp, to));
}

ScriptedInput& ScriptedInput::TouchDown(int64_t fingerId, Vec2 position) {
  return Push(MakeTouch(InputEventType::TouchDown, fingerId, position));
}
ScriptedInput& ScriptedInput::TouchMove(int64_t fingerId, Vec2 position) {
  return Push(MakeTouch(InputEventType::TouchMove, fingerId, position));
}
ScriptedInput& ScriptedInput::TouchUp(int64_t fingerId, Vec2 position) {
  return Push(MakeTouch(InputEventType::TouchUp, fingerId, position));
}
// The zero position is a filler; InputSystem cancels the finger where it last was.
ScriptedInput& ScriptedInput::TouchCancel(int64_t fingerId) {
  return Push(MakeTouch(InputEventType::TouchCancel, fingerId, Vec2{0.0f}));
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
  return Push(MakeKey(InputEventType::KeyDown, key));
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
  return Push(MakeKey(InputEventType::KeyUp, key));
}

ScriptedInput& ScriptedInput::PressKey(KeyCode key, int holdFrames) {
  if (holdFrames < 1) {
    Log::Warning("ScriptedInput::PressKey: holdFrames must be at least 1 ({}), using 1", holdFrames);
    holdFrames = 1;
  }
  PushAt(cursor_, MakeKey(InputEventType::KeyDown, key));
  // The up is at least one frame after the down, so the key reads as held for at least one frame.
  return PushAt(cursor_ + holdFrames, MakeKey(InputEventType::KeyUp, key));
}

ScriptedInput& ScriptedInput::Focus(bool hasFocus) {
  return Push(InputEvent::Of(hasFocus ? InputEventType::FocusGained : InputEventType::FocusLost));
}
ScriptedInput& ScriptedInput::Pause(bool paused) {
  return Push(InputEvent::Of(paused ? InputEventType::Minimised : InputEventType::Restored));
}
ScriptedInput& ScriptedInput::Back() {
  return Push(InputEvent::Of(InputEventType::Back));
}
ScriptedInput& ScriptedInput::Quit() {
  return Push(InputEvent::Of(InputEventType::Quit));
}
ScriptedInput& ScriptedInput::Resize(Vec2 windowSize) {
  return Push(InputEvent::Of(InputEventType::WindowResized, windowSize));
}

ScriptedInput& ScriptedInput::NextFrame(int frames) {
  // Moves the cursor without queueing anything, so PendingFrames and Idle don't change until a
  // later command. Negative counts are ignored.
  cursor_ += std::max(0, frames);
  return *this;
}

void ScriptedInput::Clear() {
  frames_.clear();
  cursor_ = 0;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  // Steps back even when nothing is queued, so waiting still uses up frames: after NextFrame(2)
  // and one poll, a command lands one frame after the next. At 0 it stays, and new commands join
  // the next poll.
  if (cursor_ > 0) --cursor_;
  if (frames_.empty()) return;
  out.insert(out.end(), frames_.front().begin(), frames_.front().end());
  frames_.pop_front();
}

}  // namespace eng
