// CapsuleCollider: capsule parameters.
#include "eng/physics/capsule_collider.h"

#include "checks.h"
#include "eng/core/log.h"

namespace eng {

// Capsule parameters are stored here and handed on as one description by Shape. The numeric
// setters check before they write, so a refused call leaves both the field and the scene as they
// were.
void CapsuleCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!detail::AtLeast(radius, 0.0f, "CapsuleCollider::SetRadius", "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  // Only the sign is checked: a height below twice the radius is stored and Shape passes it on
  // unclamped.
  if (!detail::AtLeast(height, 0.0f, "CapsuleCollider::SetHeight", "height")) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider::SetDirection: direction must be 0, 1 or 2 ({})", direction);
    return;
  }
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  return {.kind = ColliderShape::Kind::Capsule,
          .center = center_,
          .radius = radius_,
          .height = height_,
          .direction = direction_};
}

}  // namespace eng
