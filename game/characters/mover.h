// Mover: the one component that moves a character — speed, turning rate, gravity, the can-move switch
// and the "Run" animation flag.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class Animator;
}

namespace game {

class Mover : public eng::Behaviour {
 public:
  std::string TypeName() const override { return "Mover"; }

  /// Id of the bool animation parameter "Run".
  static int RunHash();

  /// World units per second.
  virtual float Speed() const { return speed; }
  virtual void SetSpeed(float value) { speed = value; }
  virtual bool CanMove() const { return canMove; }
  /// Stores the flag; switching it off also stops the run animation at once.
  virtual void SetCanMove(bool value);
  /// Sets "Run" on the animator (if any).
  void UpdateMovingAnimation(bool isMoving);
  eng::Animator* GetAnimator() const;

  // [SECTION] Authored
  float speed = 10.0f;
  /// Turning rate; each mover says its unit.
  float rotationSpeed = 180.0f;
  /// Added to the motion every frame, units/s.
  eng::Vec3 gravity{0.0f, -9.81f, 0.0f};
  bool canMove = true;
  /// Receives "Run"; when not set, the Animator on the object's first child.
  eng::Ref<eng::Animator> animator;

 protected:
  Mover() { SetCallbacks(0); }
  void Awake() override;
};

}  // namespace game
