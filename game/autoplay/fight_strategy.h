// FightStrategy: plays the night-time fight with the joystick — takes the shield when it is free, uses
// the snap, and hunts the nearest bot round the beds; it stabs as everyone does, on reach, so it
// sometimes dies.
#pragma once

#include <string>

#include "autoplay/autoplay_strategy.h"
#include "eng/core/math.h"

namespace game {
class NTFManager;
}

namespace game::autoplay {

class FightStrategy final : public IAutoplayStrategy {
 public:
  /// Seconds past the clock (and a doubled clock) before the level counts as hung.
  static constexpr float kClockMargin = 20.0f;
  /// Seconds into the fight at which the snap is pressed.
  static constexpr float kSnapAfter = 4.0f;

  std::string Name() const override { return "fight"; }
  bool Handles(LevelManager* level) const override;
  float TimeLimit(LevelManager* level) const override;
  void Begin(LevelManager* level) override;
  void Play(LevelManager* level, AutoplayInput& input) override;

  /// The stick direction (x right, y forward): towards the nearest living bot, bent away from a bed or
  /// wall just ahead. Zero without a player or a bot.
  static eng::Vec2 Steer(const NTFManager& level);

 private:
  bool choseOffer_ = false;
  bool snapped_ = false;
  double fightStart_ = -1.0;
};

}  // namespace game::autoplay
