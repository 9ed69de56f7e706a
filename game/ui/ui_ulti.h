// UIUlti: small UI queries for the minigames.
#pragma once

namespace game {

class UIUlti {
 public:
  /// True when the mouse pointer is over a UI element that catches the pointer, or, with at least
  /// one touch, when the first finger is. False without an event system.
  static bool IsPointerOverUIObject();
};

}  // namespace game
