// UiWinMarble: the marble game's win screen — every marble inside the circle beyond the first pays.
#pragma once

#include <string>

#include "ui/ui_win.h"

namespace game {

class UiWinMarble : public UiWin {
 public:
  /// Coins for each marble inside the circle beyond the first.
  static constexpr int kCoinsPerExtraMarble = 100;

  std::string TypeName() const override { return "UiWinMarble"; }
  /// The base reward plus kCoinsPerExtraMarble × (marbles inside − 1) of the current marble level.
  void CalculateGold(int gold) override;
};

}  // namespace game
