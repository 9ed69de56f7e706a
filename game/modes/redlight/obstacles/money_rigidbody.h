// MoneyRigidbody: a bundle of notes that drifts down under a gravity of its own.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Rigidbody;
}

namespace game {

/// On a money bundle's Rigidbody (world gravity off, so the pull is `gravity` alone).
class MoneyRigidbody : public eng::Behaviour {
 public:
  MoneyRigidbody() { SetCallbacks(kFixedUpdate); }
  std::string TypeName() const override { return "MoneyRigidbody"; }

  /// Downward force, newtons.
  float gravity = 2.0f;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  eng::Ref<eng::Rigidbody> rigidbody_;
};

}  // namespace game
