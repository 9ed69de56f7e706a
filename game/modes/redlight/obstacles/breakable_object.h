// BreakableObject: a piece of furniture that a shot, a stab or a blast smashes into parts.
#pragma once

#include <string>
#include <vector>

#include "characters/i_damagable.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class AudioSource;
class Rigidbody;
}  // namespace eng

namespace game {

/// On the furniture's root (on a layer bullets damage, 3 or 12). Every hit breaks it: the parts are
/// set loose on layer 12 and thrown from the hit, the crash plays on its source (which stays behind)
/// and the object is removed.
class BreakableObject : public eng::Behaviour, public IDamagable {
 public:
  static constexpr int kBrokenPartLayer = 12;

  BreakableObject() { SetCallbacks(0); }
  std::string TypeName() const override { return "BreakableObject"; }

  // [SECTION] Authored
  /// The parts it breaks into (kinematic until then; their objects may start hidden).
  std::vector<eng::Ref<eng::Rigidbody>> childParts;
  /// Added to the hit's strength for the parts' burst.
  float additionalForce = 5.0f;
  /// Lift of the burst.
  float upwardModifier = 1.0f;
  eng::Ref<eng::AudioSource> audioSource;

  /// Breaks it (always true; a second hit in the same frame finds nothing left to break).
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;
};

}  // namespace game
