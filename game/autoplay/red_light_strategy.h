// RedLightStrategy: plays red light, green light — runs on green, stops at the warning, steps round the
// contestants and cover ahead, and stays down while the doll looks.
#pragma once

#include <string>

#include "autoplay/autoplay_strategy.h"
#include "eng/core/math.h"

namespace game {
class RLGLManager;
}

namespace game::autoplay {

class RedLightStrategy final : public IAutoplayStrategy {
 public:
  /// Seconds before the warning is due at which the bot already lets go (its reaction margin).
  static constexpr float kStopMargin = 0.12f;
  /// Seconds past the clock (and its extra time) before the level counts as hung.
  static constexpr float kClockMargin = 15.0f;

  std::string Name() const override { return "redlight"; }
  bool Handles(LevelManager* level) const override;
  float TimeLimit(LevelManager* level) const override;
  void Begin(LevelManager* level) override;
  void Play(LevelManager* level, AutoplayInput& input) override;

  /// Whether the bot would run now: green, not in the warning and not about to be.
  static bool ShouldRun(const RLGLManager& level);
  /// The stick direction: forward, bent away from whatever stands just ahead of the player.
  static eng::Vec2 Steer(const RLGLManager& level);

 private:
  float sideBias_ = 1.0f;
};

}  // namespace game::autoplay
