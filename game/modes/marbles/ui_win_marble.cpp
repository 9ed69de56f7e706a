// UiWinMarble: the extra marbles' coins.
#include "modes/marbles/ui_win_marble.h"

#include <algorithm>

#include "modes/marbles/level_marble_manager.h"

namespace game {

// Lets the base screen set the gold first, then adds to it: 3 marbles inside add 200, and 0 or 1
// add nothing.
void UiWinMarble::CalculateGold(int gold) {
  UiWin::CalculateGold(gold);
  const LevelMarbleManager* level = LevelMarbleManager::Instance();
  const int extra = level ? std::max(level->NumberMarblePass - 1, 0) : 0;
  _SetGold(Gold() + kCoinsPerExtraMarble * extra);
}

}  // namespace game
