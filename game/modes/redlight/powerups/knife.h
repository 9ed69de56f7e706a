// Knife: a knife lying on the red-light field; the first contestant to run over it takes it.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/physics/physics_listener.h"

namespace game {

/// On a trigger volume. A contestant (layer 7) entering it takes a breakable knife — used for one
/// stab — and the pick-up is removed; one that already holds a knife leaves it lying.
class Knife : public eng::Behaviour, public eng::PhysicsListener {
 public:
  static constexpr int kContestantLayer = 7;

  Knife() { SetCallbacks(0); }
  std::string TypeName() const override { return "Knife"; }

  void OnTriggerEnter(eng::Collider* other) override;

 private:
  bool taken_ = false;
};

}  // namespace game
