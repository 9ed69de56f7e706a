// RewardEndGame: one item reward (type, id, wins needed, coins instead when owned) and the reward track.
#pragma once

#include <vector>

#include "data/type_equipment.h"

namespace game {

struct RewardEndGame {
  TypeEquipment Type = TypeEquipment::Skin;
  int Id = 0;
  int NumberWin = 1;          ///< wins needed to fill its progress bar
  int NumberCoinReplace = 0;  ///< coins given instead when the item is already owned
};

/// Where a reward popup was opened from.
enum class TypeDialogReward : int { LUCKY_WHEEL = 0, END_GAME = 1 };

/// The ordered end-game reward track.
struct DataRewardEndGame {
  std::vector<RewardEndGame> Datas;
};

}  // namespace game
