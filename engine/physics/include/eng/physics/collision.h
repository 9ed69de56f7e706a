// Collision: what a body's contact with another collider looks like from one side.
#pragma once

#include <span>

#include "eng/core/math.h"

namespace eng {

class Collider;
class Rigidbody;
class Object;
class Transform;

/// One point of contact, seen from the receiving side.
struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};        ///< unit, pointing from the other collider towards this one
  float separation = 0.0f;  ///< negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// Handed to OnCollisionEnter/Stay/Exit. Valid during the call only; the pointers, until the end of
/// the frame.
struct Collision {
  Collider* collider = nullptr;            ///< the other collider
  Collider* thisCollider = nullptr;        ///< the receiving side's collider
  Rigidbody* rigidbody = nullptr;          ///< the other collider's body, or nullptr
  Vec3 relativeVelocity{0.0f};             ///< this side's velocity minus the other's, at the step
  Vec3 impulse{0.0f};                      ///< total contact impulse on this side during the step, N s
  std::span<const ContactPoint> contacts;  ///< empty for exits

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  /// Contact `index` (0 <= index < ContactCount()).
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
  Object* GetObject() const;
  Transform* GetTransform() const;
};

}  // namespace eng
