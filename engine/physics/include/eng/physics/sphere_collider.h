// SphereCollider: a sphere collider.
#pragma once

#include "eng/physics/collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  std::string TypeName() const override { return "SphereCollider"; }
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  /// Radius in local units, >= 0; scaled by the largest axis of the object's scale.
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace eng
