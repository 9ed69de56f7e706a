// BoxCollider: box parameters.
#include "eng/physics/box_collider.h"

#include "eng/core/log.h"
#include "eng/core/object.h"

namespace eng {

// Stores a box's centre and edge lengths, which Shape() reports unscaled; each setter stores
// first, then calls ShapeChanged() so the rebuild picks up the new value.
void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Warning("BoxCollider::SetSize: negative size ({}, {}, {}) on {}; using its magnitude", size.x,
                 size.y, size.z, GetObject() ? GetObject()->Name() : std::string("?"));
  }
  // Applied per axis, so (-2, 1, 0) is stored as (2, 1, 0); a zero edge is kept without a warning.
  size_ = glm::abs(size);
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  return {.kind = ColliderShape::Kind::Box, .center = center_, .size = size_};
}

}  // namespace eng
