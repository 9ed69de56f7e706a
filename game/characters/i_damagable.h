// IDamagable: anything a bullet, knife, trap, mine or paper can hit.
#pragma once

#include "eng/core/math.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace game {

class IDamagable {
 public:
  virtual ~IDamagable() = default;
  /// Takes a hit.
  /// @param attacker what hit (may be null)
  /// @param force push of the hit, world units (direction and size)
  /// @param position world point of the hit
  /// @param hitTransform the part that was hit (may be null)
  /// @return true when the hit took effect
  virtual bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
                      eng::Transform* hitTransform) = 0;
};

}  // namespace game
