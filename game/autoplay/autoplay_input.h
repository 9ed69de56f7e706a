// AutoplayInput: the autoplay bot's hands — the on-screen joystick and taps on buttons, sent through
// the scripted input source as a person's touches would be.
#pragma once

#include "eng/core/math.h"

namespace eng {
class Button;
class ScriptedInput;
}  // namespace eng

namespace game::autoplay {

/// Takes over the input system's source (a scripted one) when first used. Positions are screen pixels
/// from the top-left, as the UI and the cameras count them (inside any letterbox bars); they become
/// window positions only when sent. One finger: a held joystick is released before a tap.
class AutoplayInput {
 public:
  /// Where the stick is pressed, as a fraction of the screen (the joystick covers the lower half).
  static constexpr float kStickX = 0.5f;
  static constexpr float kStickY = 0.8f;
  /// How far the finger is dragged for a full deflection, screen pixels.
  static constexpr float kStickReach = 90.0f;

  /// Holds the stick deflected along `direction` (x right, y forward; any length, zero releases).
  void HoldStick(eng::Vec2 direction);
  void ReleaseStick();
  bool StickHeld() const { return stickDown_; }
  /// Taps the centre of `button` when it can be pressed now: active, interactable and the topmost
  /// thing under its centre. Returns whether the tap was sent.
  bool TapButton(eng::Button* button);
  /// Taps the screen at (`x`, `y`) as fractions of its width and height (a tap on the scene, not on a
  /// button).
  void TapAt(float x, float y);
  /// Whether `button` could be tapped now (see TapButton).
  static bool Tappable(eng::Button* button);
  /// The finger on the game itself (screen pixels): pressed at `at`, dragged to `at`, lifted where it
  /// is. A held stick is released first; a press while already down only moves.
  void Press(eng::Vec2 at);
  void MoveTo(eng::Vec2 at);
  void Release();
  bool PointerDown() const { return pointerDown_; }
  eng::Vec2 PointerAt() const { return pointerAt_; }
  /// Down and up at `at` (two frames).
  void Tap(eng::Vec2 at);
  /// Scripted events are still waiting to be delivered.
  bool Busy() const;
  /// Drops the script (releasing a held stick next frame).
  void Reset();

 private:
  /// The window position (the input system's points) that lands on screen pixel `at`.
  static eng::Vec2 ToWindow(eng::Vec2 at);
  /// The UI's screen size in pixels.
  static eng::Vec2 ScreenSize();
  eng::ScriptedInput* Script();
  eng::Vec2 StickOrigin() const;

  bool stickDown_ = false;
  bool pointerDown_ = false;
  eng::Vec2 pointerAt_{0.0f};
  eng::Vec2 lastStick_{0.0f};
};

}  // namespace game::autoplay
