// The kick a walking contestant gives a loose thing in its way: the thing is thrown along the walk and
// a little up. Shared by every game whose contestants walk among loose bodies.
#pragma once

#include <cstdint>

#include "eng/core/math.h"

namespace eng {
class Collider;
struct ControllerColliderHit;
}  // namespace eng

namespace game {

/// Impulse of a kick along the walking direction, and straight up (N s).
inline constexpr float kKickForwardImpulse = 10.0f;
inline constexpr float kKickUpImpulse = 5.0f;

/// Kicks the body of `collider` with `moveDirection` x 10 + up x 5 as an impulse, when the collider's
/// object is on a layer of `layerMask` and its body is dynamic. Returns whether it kicked.
bool KickLooseObject(eng::Collider* collider, const eng::Vec3& moveDirection, uint32_t layerMask);
/// The same for what a character controller walked into, along the direction it was moving.
bool KickLooseObject(const eng::ControllerColliderHit& hit, uint32_t layerMask);

}  // namespace game
