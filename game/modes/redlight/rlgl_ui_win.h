// RLGLUiWin: the red-light win screen — the finishing rank and its coin bonus.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "ui/ui_win.h"

namespace eng {
class Text;
}

namespace game {

/// Rank bonus: first place doubles the coins, each place after that adds 10 % less, and from the
/// eleventh place on nothing is added. The doll's song plays at a fifth of its volume while the
/// screen shows.
class RLGLUiWin : public UiWin {
 public:
  /// Volume of the doll's one-shots while the screen shows.
  static constexpr float kDollSongVolume = 0.2f;

  std::string TypeName() const override { return "RLGLUiWin"; }

  /// Reads "TOP #{0}" with the place (1 = first across the line).
  eng::Ref<eng::Text> txtRank;

  /// The player's 0-based finishing place (past the end of the order when it never finished).
  int Rank() const { return rank; }

  void Init(int gold) override;
  /// The base reward plus ceil(b × gold), b = (10 − rank) × 0.1 up to rank 10, else 0.
  void CalculateGold(int gold) override;

  /// The bonus fraction of a 0-based place.
  static float RankBonus(int rank);

 private:
  int rank = 0;
};

}  // namespace game
