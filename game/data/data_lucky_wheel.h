// The lucky wheel catalogue: slots, daily video spins and the side rewards of spin videos.
#pragma once

#include <vector>

#include "data/reward_end_game.h"
#include "eng/core/random.h"

namespace game {

enum class TypeGift : int { GOLD = 0, MINI_CEW = 1, X5_GOLD = 2, REMOVE_ADS = 3, HAT = 4, SKIN = 5, PET = 6 };

/// One wheel slot.
struct DataRewardLuckyWheel {
  TypeGift Type = TypeGift::GOLD;
  int IdType = 0;             ///< item id for item gifts
  int Amount = 0;             ///< coins for coin gifts
  int NumberCoinReplace = 0;  ///< coins instead when the item is already owned
};

struct DataLuckyWheel {
  int NumberSpinDaily = 3;
  std::vector<DataRewardLuckyWheel> ListDataRewrds;
  std::vector<RewardEndGame> ListDataReceiveFrees;

  /// A uniformly random slot index (0 when there are no slots).
  int GetIdLuckyWheel(eng::Random& random) const {
    return random.Range(0, static_cast<int>(ListDataRewrds.size()));
  }
};

}  // namespace game
