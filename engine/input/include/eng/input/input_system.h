// Input system: turns the source's raw events into per-frame pointer, touch and key state, and
// raises the app's focus, pause, back and quit events.
#pragma once

#include <bitset>
#include <memory>
#include <vector>

#include "eng/core/event.h"
#include "eng/core/world.h"
#include "eng/input/input_event.h"
#include "eng/input/input_source.h"
#include "eng/input/scripted_input.h"
#include "eng/input/touch.h"

namespace eng {

/// Reads the source at the start of every frame (Phase::Input) and keeps what happened.
///
/// Primary pointer: the mouse's left button, or the first finger to touch while no pointer is
/// down; it stays primary until it lifts (a second finger never takes over mid-press). Its position
/// is in window pixels with the origin at the top-left corner; with nothing down it follows the
/// mouse. A press and release inside one frame report both `PointerPressed` and `PointerReleased`.
///
/// Touches: every finger down this frame plus those lifted this frame (phase Ended/Canceled); the
/// mouse button held counts as finger `kMouseFingerId`.
///
/// Keyboard: Esc (and the phone back key) also raise `onBack`; Space, when `SpaceIsTap`, presses
/// and releases the primary pointer where it is.
class InputSystem final : public System {
 public:
  /// Adds the system to the world with a headless source. Call once per world.
  static InputSystem& Install(World& world);
  /// The current world's input system, or nullptr.
  static InputSystem* Get();

  /// Replaces the source (the system owns it). Held pointers and keys are released cleanly.
  void SetSource(std::unique_ptr<InputSource> source);
  /// Switches to a fresh scripted source and returns it (owned by the system; valid until the
  /// source is replaced or the world ends).
  ScriptedInput& UseScripted();
  InputSource* Source() const { return source_.get(); }

  // [SECTION] Primary pointer
  bool PointerPressed() const { return pressed_; }
  bool PointerHeld() const { return held_; }
  bool PointerReleased() const { return released_; }
  /// Window pixels, origin top-left.
  Vec2 PointerPosition() const { return pointerPosition_; }
  /// Movement of the primary pointer since the previous frame, window pixels.
  Vec2 PointerDelta() const { return pointerDelta_; }

  // [SECTION] Touches
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch by index in touch order (the first is the oldest finger); a default Touch (and a log
  /// line) when out of range.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  /// Pointer downs, moves and ups of this frame in order.
  const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

  // [SECTION] Keyboard
  bool Key(KeyCode key) const;
  bool KeyPressed(KeyCode key) const;
  bool KeyReleased(KeyCode key) const;
  bool AnyKeyPressed() const { return keyPressed_.any(); }
  /// Space acts as a tap of the primary pointer (default true).
  bool SpaceIsTap() const { return spaceIsTap_; }
  void SetSpaceIsTap(bool on) { spaceIsTap_ = on; }

  // [SECTION] App and window
  /// The system back action happened this frame (Esc, phone back).
  bool BackPressed() const { return backPressed_; }
  /// Someone asked to close the app (sticky until `ClearQuitRequest`).
  bool QuitRequested() const { return quitRequested_; }
  void ClearQuitRequest() { quitRequested_ = false; }
  bool HasFocus() const { return hasFocus_; }
  /// The app is in the background (minimised).
  bool Paused() const { return paused_; }
  /// Window size in pixels, from the source's resize events or `SetWindowSize` (default 540x960).
  Vec2 WindowSize() const { return windowSize_; }
  void SetWindowSize(Vec2 size);

  /// Applies an app event (focus, background, back, quit) now, as if the source had delivered it: what
  /// the platform's stand-ins use, such as a full-screen advert sending the app to the background.
  /// Pointer, touch, key and resize events are ignored (logged).
  void RaiseAppEvent(InputEventType type);

  Event<bool> onFocusChanged;  ///< true when focus came back
  Event<bool> onPauseChanged;  ///< true when the app went to the background
  Event<> onBack;
  Event<> onQuitRequested;
  Event<Vec2> onWindowResized;  ///< new size in pixels

  void OnPhase(Phase phase) override;

 private:
  void BeginFrame();
  void Apply(const InputEvent& e);
  void FingerDown(int64_t id, Vec2 p);
  void FingerMove(int64_t id, Vec2 p);
  void FingerUp(int64_t id, Vec2 p, bool canceled);
  Touch* FindTouch(int64_t id);
  void ReleaseEverything();

  std::unique_ptr<InputSource> source_;
  std::vector<InputEvent> events_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> pointerEvents_;

  bool pressed_ = false;
  bool held_ = false;
  bool released_ = false;
  bool hasPrimary_ = false;
  int64_t primaryId_ = 0;
  bool spaceTapDown_ = false;
  Vec2 pointerPosition_{0.0f};
  Vec2 pointerFramePosition_{0.0f};
  Vec2 pointerDelta_{0.0f};

  std::bitset<kKeyCodeCount> keyHeld_;
  std::bitset<kKeyCodeCount> keyPressed_;
  std::bitset<kKeyCodeCount> keyReleased_;
  bool spaceIsTap_ = true;

  bool backPressed_ = false;
  bool quitRequested_ = false;
  bool hasFocus_ = true;
  bool paused_ = false;
  Vec2 windowSize_{540.0f, 960.0f};
};

}  // namespace eng
