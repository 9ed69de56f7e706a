// CapsuleCollider: a capsule (a segment swept by a sphere) along one local axis.
#pragma once

#include "eng/physics/collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
 public:
  std::string TypeName() const override { return "CapsuleCollider"; }
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  /// Radius in local units, >= 0.
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// Full height end to end in local units; below 2 x radius the capsule is a sphere.
  float Height() const { return height_; }
  void SetHeight(float height);
  /// Axis: 0 = X, 1 = Y (default), 2 = Z; other values are logged and ignored.
  int Direction() const { return direction_; }
  void SetDirection(int direction);
  ColliderShape Shape() const override;

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace eng
