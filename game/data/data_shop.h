// DataShop: one shop offer — the item, how it unlocks, and what it costs.
#pragma once

#include "data/type_unlock_skin.h"

namespace game {

struct DataShop {
  /// Item id within its equipment type.
  int idSkin = 0;
  /// `TypeUnlockSkin` flags.
  int typeUnlock = static_cast<int>(TypeUnlockSkin::COIN);
  /// Rewarded videos needed (shown as watched "/" needed).
  int numberVideoUnlock = 0;
  /// Coin price.
  int numberCoinUnlock = 0;
  /// Level requirement (shown only).
  int levelUnlock = 0;
};

}  // namespace game
