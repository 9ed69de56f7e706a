// Static view of the current world's input, the shape game code reads (safe defaults without one).
#pragma once

#include "eng/input/input_system.h"

namespace eng {

/// Forwarders to `InputSystem::Get()`; every query reads false/zero when no input system runs.
class Input {
 public:
  /// Primary pointer (mouse or first finger) went down this frame.
  static bool PointerPressed();
  static bool PointerHeld();
  /// Primary pointer went up this frame.
  static bool PointerReleased();
  /// Window pixels, origin top-left.
  static Vec2 PointerPosition();
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool Key(KeyCode key);
  static bool KeyPressed(KeyCode key);
  static bool KeyReleased(KeyCode key);
  static bool BackPressed();
};

}  // namespace eng
