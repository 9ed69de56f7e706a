// Input system: per-frame pointer, touch and key state built from the source's raw events.
#include "eng/input/input_system.h"

#include <algorithm>

#include "eng/core/log.h"

namespace eng {

// Turns a queue of raw events into the state that game code reads for one frame. In the input
// phase, OnPhase clears the previous frame's one-frame flags, lets the source append to events_,
// and feeds each event to Apply. Mouse button, Space tap and touch events all meet in FingerDown,
// FingerMove and FingerUp, which keep touches_, the primary pointer and the ordered pointer events
// in step. Replacing the source queues releases in the same events_ list, so they are applied
// ahead of the new source's first events.
InputSystem& InputSystem::Install(World& world) {
  if (auto* existing = world.GetSystem<InputSystem>()) {
    Log::Error("InputSystem::Install: already installed in this world");
    return *existing;
  }
  auto& system = world.AddSystem<InputSystem>();
  // OnPhase calls source_ without a null check, so a source must be in place before the first
  // input phase.
  system.source_ = std::make_unique<NullInputSource>();
  world.Subscribe(&system, Phase::Input, 0);
  return system;
}

InputSystem* InputSystem::Get() {
  World* w = World::Current();
  return w ? w->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
  // Runs before the swap so the releases are queued ahead of anything the new source delivers. A
  // null source becomes the headless one, which keeps source_ non-null.
  ReleaseEverything();
  source_ = source ? std::move(source) : std::make_unique<NullInputSource>();
}

ScriptedInput& InputSystem::UseScripted() {
  auto scripted = std::make_unique<ScriptedInput>();
  // Taken before the move, which empties the local pointer but leaves the object at the same
  // address.
  ScriptedInput& ref = *scripted;
  SetSource(std::move(scripted));
  return ref;
}

// Touches are cancelled before keys are released. If Space is holding the pointer, the cancel ends
// that touch first, so the later key up finds no finger to lift and the press ends as Cancel, not
// Up.
void InputSystem::ReleaseEverything() {
  // The old source can no longer send the ups, so they are made here and applied next frame.
  for (const Touch& t : touches_) {
    // Lifted touches stay in the list until the next BeginFrame and need no second ending.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    InputEvent e;
    e.type = InputEventType::TouchCancel;
    e.fingerId = t.fingerId;
    e.position = t.position;
    events_.push_back(e);
  }
  for (int k = 0; k < kKeyCodeCount; ++k) {
    if (!keyHeld_.test(static_cast<size_t>(k))) continue;
    InputEvent e;
    e.type = InputEventType::KeyUp;
    e.key = static_cast<KeyCode>(k);
    events_.push_back(e);
  }
}

void InputSystem::SetWindowSize(Vec2 size) {
  // Written as a negated test so that NaN, which fails every comparison, is rejected too. An
  // accepted size is stored without invoking onWindowResized.
  if (!(size.x > 0.0f && size.y > 0.0f)) {
    Log::Warning("InputSystem::SetWindowSize: size must be positive ({}x{}), keeping {}x{}", size.x, size.y,
                 windowSize_.x, windowSize_.y);
    return;
  }
  windowSize_ = size;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    Log::Error("InputSystem::GetTouch: index {} out of range ({} touches)", index, TouchCount());
    return {};
  }
  return touches_[static_cast<size_t>(index)];
}

bool InputSystem::Key(KeyCode key) const {
  const auto i = static_cast<size_t>(key);
  // The range check comes first because bitset::test throws on an index past the end.
  return i < keyHeld_.size() && keyHeld_.test(i);
}
bool InputSystem::KeyPressed(KeyCode key) const {
  const auto i = static_cast<size_t>(key);
  return i < keyPressed_.size() && keyPressed_.test(i);
}
bool InputSystem::KeyReleased(KeyCode key) const {
  const auto i = static_cast<size_t>(key);
  return i < keyReleased_.size() && keyReleased_.test(i);
}

void InputSystem::OnPhase(Phase phase) {
  if (phase != Phase::Input) return;
  BeginFrame();
  // events_ may already hold the releases made by a source change.
  source_->Poll(events_);
  // Indexed with size() re-read each time because a handler run by Apply may call SetSource, which
  // appends to events_. Those releases are then applied in this same pass, where iterators could
  // have been invalidated.
  for (size_t i = 0; i < events_.size(); ++i) Apply(events_[i]);
  events_.clear();
  // Net movement over the frame: x going 100, 130, 120 gives a delta of 20.
  pointerDelta_ = pointerPosition_ - pointerFramePosition_;
}

void InputSystem::BeginFrame() {
  // A lifted finger stays visible for the frame in which it ended and is dropped here, at the
  // start of the next.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{0.0f};
  }
  pointerEvents_.clear();
  pressed_ = false;
  released_ = false;
  keyPressed_.reset();
  keyReleased_.reset();
  backPressed_ = false;
  pointerFramePosition_ = pointerPosition_;
}

// Skips ended touches, so a finger that lifts and lands again within one frame gets a second
// entry. The returned pointer is invalidated when touches_ grows.
Touch* InputSystem::FindTouch(int64_t id) {
  for (Touch& t : touches_) {
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  }
  return nullptr;
}

void InputSystem::FingerDown(int64_t id, Vec2 p) {
  // A second down for a finger already down (a missed up) keeps the first press.
  if (FindTouch(id)) return;
  touches_.push_back(Touch{id, TouchPhase::Began, p, Vec2{0.0f}, p});
  // The primary role is handed out only on a new down. When the primary finger lifts, one still
  // resting on the screen is not promoted; the next finger to land is.
  if (!hasPrimary_) {
    hasPrimary_ = true;
    primaryId_ = id;
    pressed_ = true;
    held_ = true;
    pointerPosition_ = p;
  }
  pointerEvents_.push_back({PointerEvent::Kind::Down, id, p, hasPrimary_ && primaryId_ == id});
}

void InputSystem::FingerMove(int64_t id, Vec2 p) {
  Touch* t = FindTouch(id);
  if (!t) return;
  // Accumulates because several moves can arrive in one frame: x going 10, 14, 20 adds 4 and 6 for
  // a delta of 10.
  t->deltaPosition += p - t->position;
  t->position = p;
  // A finger that lands and moves in the same frame stays Began, so readers don't miss its first
  // frame.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  const bool primary = hasPrimary_ && primaryId_ == id;
  if (primary) pointerPosition_ = p;
  pointerEvents_.push_back({PointerEvent::Kind::Move, id, p, primary});
}

void InputSystem::FingerUp(int64_t id, Vec2 p, bool canceled) {
  Touch* t = FindTouch(id);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  // Worked out before hasPrimary_ is cleared, so the Up or Cancel event still carries the primary
  // flag.
  const bool primary = hasPrimary_ && primaryId_ == id;
  if (primary) {
    hasPrimary_ = false;
    held_ = false;
    released_ = true;
    pointerPosition_ = p;
  }
  pointerEvents_.push_back({canceled ? PointerEvent::Kind::Cancel : PointerEvent::Kind::Up, id, p, primary});
}

void InputSystem::RaiseAppEvent(InputEventType type) {
  switch (type) {
    case InputEventType::FocusLost:
    case InputEventType::FocusGained:
    case InputEventType::Minimised:
    case InputEventType::Restored:
    case InputEventType::Back:
    case InputEventType::Quit: {
      InputEvent e;
      e.type = type;
      // Bypasses the queue, so handlers run inside this call. One-frame flags set here, such as
      // backPressed_, last until the next BeginFrame.
      Apply(e);
      return;
    }
    default:
      Log::Warning("InputSystem::RaiseAppEvent: {} is not an app event", static_cast<int>(type));
      return;
  }
}

void InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
      if (e.button == MouseButton::Left) FingerDown(kMouseFingerId, e.position);
      break;
    case InputEventType::PointerMove:
      if (FindTouch(kMouseFingerId)) {
        FingerMove(kMouseFingerId, e.position);
      } else if (!hasPrimary_) {
        // Hovering: the pointer follows the mouse, and the UI sees the move for hover tints.
        pointerPosition_ = e.position;
        pointerEvents_.push_back({PointerEvent::Kind::Move, kMouseFingerId, e.position, true});
      }
      break;
    case InputEventType::PointerUp:
      if (e.button == MouseButton::Left) {
        // A real button release ends a Space tap as well, so letting go of Space later does not
        // lift a newer press.
        spaceTapDown_ = false;
        FingerUp(kMouseFingerId, e.position, false);
      }
      break;
    case InputEventType::TouchDown:
      FingerDown(e.fingerId, e.position);
      break;
    case InputEventType::TouchMove:
      FingerMove(e.fingerId, e.position);
      break;
    case InputEventType::TouchUp:
      FingerUp(e.fingerId, e.position, false);
      break;
    case InputEventType::TouchCancel: {
      const Touch* t = FindTouch(e.fingerId);
      // Cancels at the last tracked position; the position carried by the event is ignored.
      if (t) FingerUp(e.fingerId, t->position, true);
      break;
    }
    case InputEventType::KeyDown: {
      const auto k = static_cast<size_t>(e.key);
      // A key already held is ignored even without the repeat flag, so one hold gives one press
      // and one onBack.
      if (e.key == KeyCode::None || k >= keyHeld_.size() || e.repeat || keyHeld_.test(k)) break;
      keyHeld_.set(k);
      keyPressed_.set(k);
      if (e.key == KeyCode::Escape) {
        backPressed_ = true;
        onBack.Invoke();
      } else if (e.key == KeyCode::Space && spaceIsTap_ && !hasPrimary_) {
        spaceTapDown_ = true;
        FingerDown(kMouseFingerId, pointerPosition_);
      }
      break;
    }
    case InputEventType::KeyUp: {
      const auto k = static_cast<size_t>(e.key);
      // Ignores ups for keys not held, such as one arriving after focus loss has already released
      // the key.
      if (k >= keyHeld_.size() || !keyHeld_.test(k)) break;
      keyHeld_.reset(k);
      keyReleased_.set(k);
      if (e.key == KeyCode::Space && spaceTapDown_) {
        spaceTapDown_ = false;
        FingerUp(kMouseFingerId, pointerPosition_, false);
      }
      break;
    }
    case InputEventType::FocusLost:
      if (!hasFocus_) break;
      hasFocus_ = false;
      // Keys let go while another window has focus never send their ups.
      for (size_t k = 0; k < keyHeld_.size(); ++k) {
        if (keyHeld_.test(k)) keyReleased_.set(k);
      }
      keyHeld_.reset();
      onFocusChanged.Invoke(false);
      break;
    case InputEventType::FocusGained:
      if (hasFocus_) break;
      hasFocus_ = true;
      onFocusChanged.Invoke(true);
      break;
    case InputEventType::Minimised:
      if (paused_) break;
      // State changes before the handlers run, so they read the new value from Paused(). The check
      // above keeps a repeated event from notifying twice.
      paused_ = true;
      onPauseChanged.Invoke(true);
      break;
    case InputEventType::Restored:
      if (!paused_) break;
      paused_ = false;
      onPauseChanged.Invoke(false);
      break;
    case InputEventType::Back:
      backPressed_ = true;
      onBack.Invoke();
      break;
    case InputEventType::Quit:
      quitRequested_ = true;
      onQuitRequested.Invoke();
      break;
    case InputEventType::WindowResized:
      // Empty sizes and repeats of the current size raise nothing; a source reporting 540x960
      // first matches the default and stays silent.
      if (e.position.x > 0.0f && e.position.y > 0.0f && e.position != windowSize_) {
        windowSize_ = e.position;
        onWindowResized.Invoke(windowSize_);
      }
      break;
  }
}

}  // namespace eng
