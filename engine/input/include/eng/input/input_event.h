// One raw input happening as a source delivers it: pointer, touch, key, window and app events.
#pragma once

#include <cstdint>

#include "eng/core/math.h"
#include "eng/input/key_code.h"

namespace eng {

enum class InputEventType : uint8_t {
  PointerDown,    ///< mouse button pressed at `position`
  PointerMove,    ///< mouse moved to `position` (held or not)
  PointerUp,      ///< mouse button released at `position`
  TouchDown,      ///< finger `fingerId` touched at `position`
  TouchMove,      ///< finger `fingerId` moved to `position`
  TouchUp,        ///< finger `fingerId` lifted at `position`
  TouchCancel,    ///< finger `fingerId` was taken away by the system
  KeyDown,        ///< `key` went down (`repeat` for auto-repeat)
  KeyUp,          ///< `key` went up
  FocusLost,      ///< the window lost keyboard focus
  FocusGained,    ///< the window got keyboard focus back
  Minimised,      ///< the app went to the background (minimised window, phone home button)
  Restored,       ///< the app came back to the foreground
  Back,           ///< the system back action (phone back button)
  Quit,           ///< the user asked to close the app
  WindowResized,  ///< the window's size changed to `position` (width, height in pixels)
};

/// Mouse buttons carried by pointer events; only the left one acts as the finger.
enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  /// Window pixels with the origin at the top-left corner (a size for WindowResized).
  Vec2 position{0.0f};
  /// Finger of touch events; stable while the finger stays down.
  int64_t fingerId = 0;
  MouseButton button = MouseButton::Left;
  KeyCode key = KeyCode::None;
  bool repeat = false;

  /// An event of `type` at `position` (a size for WindowResized), every other field at its default.
  static InputEvent Of(InputEventType type, Vec2 position = Vec2{0.0f}) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
  }
};

}  // namespace eng
