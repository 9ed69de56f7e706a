// SphereCollider: sphere parameters.
#include "eng/physics/sphere_collider.h"

#include "checks.h"

namespace eng {

void SphereCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  // A radius that fails the check leaves the old one in place and skips ShapeChanged; zero is the
  // lower bound passed to it.
  if (!detail::AtLeast(radius, 0.0f, "SphereCollider::SetRadius", "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  return {.kind = ColliderShape::Kind::Sphere, .center = center_, .radius = radius_};
}

}  // namespace eng
