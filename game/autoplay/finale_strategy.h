// FinaleStrategy: presses through the season finale — receives the prize, then takes the next-season
// card into the new season.
#pragma once

#include <string>

#include "autoplay/autoplay_strategy.h"

namespace game::autoplay {

class FinaleStrategy final : public IAutoplayStrategy {
 public:
  /// Seconds the ceremony may take.
  static constexpr float kLimit = 30.0f;

  std::string Name() const override { return "finale"; }
  bool Handles(LevelManager* level) const override;
  float TimeLimit(LevelManager*) const override { return kLimit; }
  void Begin(LevelManager*) override {}
  void Play(LevelManager* level, AutoplayInput& input) override;
  /// The finale has no end screen: it ends by going to the lobby itself.
  bool EndsInLobby() const override { return true; }
};

}  // namespace game::autoplay
