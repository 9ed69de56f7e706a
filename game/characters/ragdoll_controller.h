// RagdollController: switches a body between animated and simulated by toggling its limb bodies.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class Animator;
class Ragdoll;
class Rigidbody;
}  // namespace eng

namespace game {

/// Works on a humanoid eng::Ragdoll on its object or below it (which keeps the pose and motion when it
/// switches), or else on an authored list of limb bodies (the exploding doll). The animator is disabled
/// while the ragdoll is on; the creation hook applies the authored state without touching it.
class RagdollController : public eng::Behaviour {
 public:
  RagdollController() { SetCallbacks(0); }
  std::string TypeName() const override { return "RagdollController"; }

  /// On: every limb simulated with collisions; off: kinematic without collisions. The animator is
  /// switched only when the state changes.
  void SetRagdollActive(bool isActive);
  bool Active() const { return active; }
  std::vector<eng::Rigidbody*> RagdollRigidbodies() const;
  eng::Rigidbody* Hip() const;
  eng::Rigidbody* Head() const;
  const eng::Vec3& DefaultLocalPosition() const { return defaultLocalPosition_; }
  const eng::Quat& DefaultLocalRotation() const { return defaultLocalRotation_; }

  // [SECTION] Authored
  bool active = false;
  /// The limbs when there is no eng::Ragdoll.
  std::vector<eng::Ref<eng::Rigidbody>> ragdollRigidbodies;
  /// When not set, the Animator on the object.
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Rigidbody> hip;
  eng::Ref<eng::Rigidbody> head;

 protected:
  void Awake() override;

 private:
  void ApplyToBodies(bool isActive);

  eng::Ref<eng::Ragdoll> ragdoll_;
  eng::Vec3 defaultLocalPosition_{0.0f};
  eng::Quat defaultLocalRotation_{1, 0, 0, 0};
};

}  // namespace game
