// CapsuleCollider: capsule parameters.
#include "eng/physics/capsule_collider.h"

#include "eng/core/log.h"

namespace eng {

void CapsuleCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!(radius >= 0.0f)) {
    Log::Error("CapsuleCollider::SetRadius: radius must be >= 0 ({})", radius);
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0.0f)) {
    Log::Error("CapsuleCollider::SetHeight: height must be >= 0 ({})", height);
    return;
  }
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
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace eng
