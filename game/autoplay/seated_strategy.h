// SeatedStrategy: what the bots of the levels played with a finger at a table (the candy tins, the
// marble yard) share: a clock that extra time doubles, a random source of the bot's own drawn afresh from
// the global one each level, the time since its last move, and where a point of the world shows on screen.
#pragma once

#include <optional>

#include "autoplay/autoplay_strategy.h"
#include "eng/core/math.h"
#include "eng/core/random.h"

namespace eng {
class Camera;
}

namespace game::autoplay {

class SeatedStrategy : public IAutoplayStrategy {
 public:
  /// Seconds past the clock (and its extra time) before the level counts as hung.
  static constexpr float kClockMargin = 20.0f;

  /// Twice the level's clock (extra time doubles it), or the fallback's limit for another kind of
  /// level, and the margin.
  float TimeLimit(LevelManager* level) const final;
  /// A new level: the time since the last move starts over and the bot's random source is drawn again;
  /// then Restart.
  void Begin(LevelManager* level) final;

 protected:
  /// The level's clock in seconds, or nothing when `level` is not this bot's kind.
  virtual std::optional<float> ClockSeconds(LevelManager* level) const = 0;
  /// What the bot drops from the last level, after its random source is drawn again.
  virtual void Restart(LevelManager* level) = 0;

  /// Where `world` shows through `camera` in window pixels; false when it is behind the camera.
  static bool ToScreen(const eng::Camera& camera, const eng::Vec3& world, eng::Vec2& screen);

  /// Seconds since the bot's last move.
  float since_ = 0.0f;
  eng::Random random_{1};
};

}  // namespace game::autoplay
