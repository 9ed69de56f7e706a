// Candy: a candy slab of many small pieces, the stamped shape's own pieces among them — the win and
// loss flags of the candy game, the lick's batch of cracks and the repair of a revive.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/routine/routine.h"
#include "modes/candy/candy_piece.h"

namespace game {

/// What a revive repairs a candy from: the pieces of its template, in the same order as every copy's.
struct CandyModel {
  std::vector<CandyPieceModel> pieces;
};

/// On the root of each candy; its pieces are children (authored in `candyPieces`, matched with the
/// template's by index). Both flags only ever turn on through cracks; `Fix` clears the inside one.
class Candy : public eng::Behaviour {
 public:
  /// The lick cracks this share of the intact outside pieces (times three), at least kLickMinimum.
  static constexpr float kLickShare = 0.25f;
  static constexpr int kLickMinimum = 10;
  /// Pause after each crack of the lick, seconds.
  static constexpr float kLickInterval = 0.05f;

  Candy() { SetCallbacks(0); }
  std::string TypeName() const override { return "Candy"; }

  bool IsOpenned() const { return isOpenned; }
  float ChanceToBreak() const { return chanceToBreak_; }
  bool IsCrackedAllOutside() const { return isCrackedAllOutside_; }
  bool IsCrackedInside() const { return isCrackedInside_; }
  /// Intact outside pieces left.
  int IntactOutside() const;

  /// Opens the lid of the tin holding this candy (the first CandyLid on it or above it), once.
  void Open();
  /// Starts the lick: shuffled intact outside pieces crack one by one (see LickCount).
  void BreakRandom();
  /// How many of `intactOutside` pieces a lick cracks: max(ceil(n × 0.75), 10), never more than n.
  static int LickCount(int intactOutside);
  /// Listener of every piece's OnCracked.
  void OnCandyCracked(CandyPiece* crackedCandyPiece);
  /// Recomputes both flags from the pieces.
  void CheckCrackedStatus();
  /// Repairs from `model`: the inside flag goes off, cracked inside pieces harden and show; pieces still
  /// cracked are shown again.
  void Fix(const CandyModel& model);
  /// Takes the bodies and colliders off the pieces still on the candy: a candy held up as a prize is only
  /// looked at, and rides on a moving body.
  void MakeKeepsake();
  /// Hides (true) or shows every cracked piece.
  void HideAllCracked(bool isHide);

  // [SECTION] Authored
  std::vector<eng::Ref<CandyPiece>> candyPieces;

 protected:
  void Awake() override;

 private:
  eng::Routine LickBreak();

  bool isOpenned = false;
  float chanceToBreak_ = 1.0f;
  bool isCrackedAllOutside_ = false;
  bool isCrackedInside_ = false;
};

}  // namespace game
