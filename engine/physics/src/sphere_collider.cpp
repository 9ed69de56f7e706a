// SphereCollider: sphere parameters.
#include "eng/physics/sphere_collider.h"

#include "eng/core/log.h"
#include "eng/core/object.h"

namespace eng {

void SphereCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!(radius >= 0.0f)) {
    Log::Error("SphereCollider::SetRadius: radius must be >= 0 ({})", radius);
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

}  // namespace eng
