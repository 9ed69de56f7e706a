// TypeUnlockSkin: the ways a shop item can be unlocked, as bit flags (any combination).
#pragma once

namespace game {

enum class TypeUnlockSkin : int { NONE = 0, SPIN = 2, COIN = 4, VIDEO = 8 };

/// True when the flag set `flags` holds `flag`.
constexpr bool HasUnlockFlag(int flags, TypeUnlockSkin flag) {
  return (flags & static_cast<int>(flag)) != 0;
}

}  // namespace game
