// RedLightStrategy: plays red light, green light — runs on green, stops at the warning, steps round the
// contestants, cover and traps ahead, and stays down while the doll looks.
#pragma once

#include <string>
#include <vector>

#include "autoplay/autoplay_strategy.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/transform.h"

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

  /// A stretch of the field to keep out of: a saw's whole rail, a spinner's sweep, a spike plate, a
  /// mine or a puddle, with a margin for the player's width.
  struct Danger {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    /// A saw moving along the stretch, and how far from it across is still too close.
    eng::Ref<eng::Transform> mover;
    float moverReach = 0;
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
  };
  /// The traps of the loaded scenes (the level's), found once when the level starts.
  static std::vector<Danger> FindDangers();

  /// Whether the bot would run now: green, not in the warning and not about to be.
  static bool ShouldRun(const RLGLManager& level);
  /// The stick direction: forward, bent away from whatever stands just ahead of the player; zero to
  /// wait for a saw to pass.
  static eng::Vec2 Steer(const RLGLManager& level, const std::vector<Danger>& dangers = {});

 private:
  /// How far the player gets bearing `side` (-1 left, 0 straight, 1 right) before a trap or a wall.
  /// `mayCross`: near a saw's rail only the saw counts (there is time to get across before the doll turns).
  static float FreeRun(const eng::Vec3& from, float side, const std::vector<Danger>& dangers, bool mayCross);
  static bool OnSawRail(const eng::Vec3& p, const std::vector<Danger>& dangers);

  std::vector<Danger> dangers_;
};

}  // namespace game::autoplay
