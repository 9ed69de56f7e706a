// What a hit looks like on a contestant: the blood burst of a stab or blow, and a bullet's push and
// blood on the body part it hit. Shared by every game whose contestants can be killed.
#pragma once

#include <vector>

#include "eng/core/math.h"

namespace eng {
class Object;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

/// The shared second blood effect, scaled x3 at `position`, facing against `force`; then `force` as an
/// impulse at `position` on every body of `bodies`.
void BloodBurst(const eng::Vec3& position, const eng::Vec3& force,
                const std::vector<eng::Rigidbody*>& bodies);
/// A bullet hit: the body on `hitTransform` (else a random one of `bodies`) is thrown along the bullet's
/// flight and up; blood splashes from it and sprays on the ground below.
void BulletHit(eng::Object* bullet, const eng::Vec3& position, eng::Transform* hitTransform,
               const std::vector<eng::Rigidbody*>& bodies);

}  // namespace game
