// GSSolider: the guard of the glass bridge — walks up as the clock runs out and steps to the start when
// time is over.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "modes/finale/soldier.h"

namespace eng {
class Transform;
}

namespace game {

class GlassBridge;

class GSSolider : public Soldier {
 public:
  std::string TypeName() const override { return "GSSolider"; }

  /// Seconds left on the clock at which the guard starts its walk.
  static constexpr float kWalkAtSeconds = 3.0f;

  /// Where the guard walks when the clock is nearly out.
  eng::Ref<eng::Transform> targetPosition;

  /// Driven by the in-game action every frame: starts the walk once, below 3 s left.
  void OnUpdate();
  /// Time-out: to the start spot, 5 units back, then facing along the bridge.
  void Attack();
  bool IsMovedBehindCharacter() const { return isMovedBehindCharacter_; }

 protected:
  void Start() override;

 private:
  void SetMoving(bool moving);

  eng::Ref<GlassBridge> glassBridge_;
  bool isMovedBehindCharacter_ = false;
};

}  // namespace game
