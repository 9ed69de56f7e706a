// TugStrategy: plays the tug of war — takes the back of the rope when that is free, taps to keep the
// force marker in its zone as a person would (seeing it a reaction time late, sometimes tapping too
// soon or too late), and uses the freeze and the extra time when they cost nothing.
#pragma once

#include <deque>
#include <string>

#include "autoplay/autoplay_strategy.h"

namespace game {
class LevelModeTugManager;
}

namespace game::autoplay {

class TugStrategy final : public IAutoplayStrategy {
 public:
  /// What the bot sees of the bar at one moment.
  struct Glimpse {
    float time = 0.0f;
    float marker = 0.0f;
    float zoneLeft = 0.0f;
    float zoneWidth = 0.0f;
  };
  /// Seconds past the clock and its extra time before the level counts as hung.
  static constexpr float kClockMargin = 20.0f;

  std::string Name() const override { return "tug"; }
  bool Handles(LevelManager* level) const override;
  float TimeLimit(LevelManager* level) const override;
  void Begin(LevelManager* level) override;
  void Play(LevelManager* level, AutoplayInput& input) override;

  /// Whether a player who saw `seen` would tap now: the marker is below the point it aims for in the
  /// zone (`aim`, 0 left edge .. 1 right edge) by more than a tap will carry it past the top.
  static bool WantsTap(const Glimpse& seen, float aim, float tapStep);

 private:
  void PlayPreparation(LevelModeTugManager& level, AutoplayInput& input, float now);
  void PlayPull(LevelModeTugManager& level, AutoplayInput& input, float now);

  std::deque<Glimpse> seen_;
  float reaction_ = 0.22f;
  float aim_ = 0.45f;
  float nextTapAt_ = 0.0f;
  float preparedAt_ = -1.0f;
  float pullStartedAt_ = -1.0f;
  bool positionChosen_ = false;
};

}  // namespace game::autoplay
