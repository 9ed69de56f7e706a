// KillingKnife: the knife every fight contestant holds — during a stab it hurts whoever it touches, each
// contact killing with the knife's chance.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Object;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

/// On the knife in the owner's hand (a kinematic body with a trigger box). While `Active`, every fixed
/// step it looks for contestants touching its blade; each one is met once per stab and killed when a
/// uniform draw in [0, 1] does not exceed `killChance`. The owner never stabs itself.
class KillingKnife : public eng::Behaviour {
 public:
  KillingKnife() { SetCallbacks(kFixedUpdate); }
  std::string TypeName() const override { return "KillingKnife"; }

  /// Radius of the blade's reach around its middle, units.
  static constexpr float kBladeRadius = 0.45f;

  // [SECTION] Authored
  float hitForce = 20.0f;
  float killChance = 1.0f;
  float distanceAttack = 2.0f;
  /// The blade's middle (the knife itself when unset).
  eng::Ref<eng::Transform> blade;

  float KillChance() const { return killChance; }
  /// The reach test's length: the authored reach plus one unit.
  float DistanceAttack() const { return distanceAttack + 1.0f; }
  bool Active() const { return active_; }
  /// A stab begins (true) or ends; each stab meets every contestant once.
  void SetActive(bool active);
  /// The topmost node of the owner (taken on creation).
  eng::Transform* Root() const;
  eng::Rigidbody* Body() const;
  /// One contact with `other` (a collider's object): the draw, then the damage on its root.
  void OnContact(eng::Object* other);

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  eng::Ref<eng::Transform> root_;
  eng::Ref<eng::Rigidbody> rigidbody_;
  std::vector<eng::Ref<eng::Object>> met_;
  bool active_ = false;
};

}  // namespace game
