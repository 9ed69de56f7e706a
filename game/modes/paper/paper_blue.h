// PaperBlue: the thrown blue paper — flies at its target and, thrown at a guard's face, knocks him down.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class Rigidbody;
}

namespace game {

/// Its object is tagged "PaperBlue" (the red papers react to it). It damages at most one thing.
class PaperBlue : public eng::Behaviour, public eng::PhysicsListener {
 public:
  PaperBlue() { SetCallbacks(0); }
  std::string TypeName() const override { return "PaperBlue"; }

  eng::Ref<eng::Rigidbody> rigi;
  /// Speed per unit of throw direction, units/s.
  float force = 9.0f;
  bool CanDamageSoldier() const { return canDamageSoldier_; }
  void SetCanDamageSoldier(bool can) { canDamageSoldier_ = can; }
  bool HadHit() const { return hadHit; }

  /// Sends the paper along `dir` (normalised).
  void Throw(const eng::Vec3& dir);
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  bool canDamageSoldier_ = false;
  bool hadHit = false;
};

}  // namespace game
