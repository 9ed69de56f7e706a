// Key codes of our own, independent of the window layer, with readable names for logs and tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

/// Keys the game can read. Layout-independent: letters name the key's position on a US layout.
enum class KeyCode : uint16_t {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Minus,
  Equals,
  Comma,
  Period,
  Slash,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

/// Number of key codes (array sizes).
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// Readable name ("A", "Space", "LeftArrow"); "None" for values outside the enum.
std::string_view KeyName(KeyCode key);

}  // namespace eng
