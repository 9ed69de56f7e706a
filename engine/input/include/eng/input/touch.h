// A finger on the screen as the game sees it in one frame (the mouse counts as one finger).
#pragma once

#include <cstdint>

#include "eng/core/math.h"

namespace eng {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// Finger id the mouse's left button reports as.
inline constexpr int64_t kMouseFingerId = -1;

struct Touch {
  int64_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Window pixels, origin top-left.
  Vec2 position{0.0f};
  /// Movement since the previous frame, window pixels.
  Vec2 deltaPosition{0.0f};
  /// Where the finger first touched.
  Vec2 startPosition{0.0f};
};

/// What a pointer (mouse or finger) did during the frame, in the order it happened. The UI's event
/// system replays these so a press and release inside one frame still make a click.
struct PointerEvent {
  enum class Kind : uint8_t { Down, Move, Up, Cancel };
  Kind kind = Kind::Move;
  int64_t pointerId = kMouseFingerId;
  Vec2 position{0.0f};
  /// The pointer is the primary one (mouse, or the first finger down).
  bool primary = true;
};

}  // namespace eng
