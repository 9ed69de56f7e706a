// RagdollParking: keeps a living figure's rag doll out of the physics world until it is needed.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Ragdoll;
}

namespace game {

/// While a figure only follows its animation, its rag doll's limbs would be kinematic bodies moved
/// every step for nothing. This parks the rag doll below it once the rag doll has built its joints
/// (in its own start, in the rest pose), and again whenever the figure is dressed with a new one;
/// Release brings it back for good, before it goes simulated (a fall).
class RagdollParking : public eng::Behaviour {
 public:
  RagdollParking() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "RagdollParking"; }

  /// Back into the physics world, and parked no more.
  void Release();
  bool Parked() const;

 protected:
  void Update() override;

 private:
  eng::Ref<eng::Ragdoll> parked_;
  bool released_ = false;
};

}  // namespace game
