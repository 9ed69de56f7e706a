// UIUlti: small UI queries for the minigames.
#pragma once

#include "eng/core/math.h"

namespace game {

class UIUlti {
 public:
  /// True when the mouse pointer is over a UI element that catches the pointer, or, with at least
  /// one touch, when the first finger is. False without an event system.
  static bool IsPointerOverUIObject();
  /// The primary pointer in screen pixels, as cameras and the UI count them (past any letterbox bars).
  static eng::Vec2 PointerOnScreen();
};

}  // namespace game
