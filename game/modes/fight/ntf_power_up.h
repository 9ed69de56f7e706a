// NTFPowerUp: one power-up offered before the fight (shield, sword or speed); taking one closes the offer.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Button;
}

namespace game {

enum class PowerUpType : int { Shield = 0, Weapon = 1, Speed = 2 };

/// Child 0 of its object is the button (child 0 of that: the video badge and the label).
class NTFPowerUp : public eng::Behaviour {
 public:
  NTFPowerUp() { SetCallbacks(0); }
  std::string TypeName() const override { return "NTFPowerUp"; }

  /// The speed power-up's factor.
  static constexpr float kSpeedFactor = 1.5f;

  PowerUpType powerUpType = PowerUpType::Shield;
  eng::Ref<eng::Button> btnSelect;

  void WatchVideo();
  /// The effect on the level's player, then the offer closes and the helps come in.
  void Upgrade();

 protected:
  void Awake() override;
};

}  // namespace game
