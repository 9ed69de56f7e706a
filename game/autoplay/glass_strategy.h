// GlassStrategy: plays the glass bridge — taps for the path, breaks panels with the free help, then
// crosses row by row on what it has seen: a broken panel's neighbour or a panel someone stands on; the
// rest it guesses, so it sometimes falls.
#pragma once

#include <string>

#include "autoplay/autoplay_strategy.h"

namespace game {
class GlassBridge;
class GlassSteppingManager;
}  // namespace game

namespace game::autoplay {

class GlassStrategy final : public IAutoplayStrategy {
 public:
  /// Seconds past the clock (and a revive's hint) before the level counts as hung.
  static constexpr float kClockMargin = 25.0f;
  /// Longest wait on one row for the others to show the way, seconds.
  static constexpr float kMaxRowWait = 2.5f;

  /// What the bot knows of a row: -1 nothing, 1 the left panel holds, 0 the right one does.
  static int KnownSafeSide(const GlassBridge& bridge, int row);

  std::string Name() const override { return "glass"; }
  bool Handles(LevelManager* level) const override;
  float TimeLimit(LevelManager* level) const override;
  void Begin(LevelManager* level) override;
  void Play(LevelManager* level, AutoplayInput& input) override;

 private:
  bool tappedStart_ = false;
  bool triedBreaker_ = false;
  int waitingRow_ = -1;
  double waitingSince_ = 0;
  int guessRow_ = -1;
  int guessSide_ = 0;
};

}  // namespace game::autoplay
