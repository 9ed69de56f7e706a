// BoxCollider: an oriented box collider.
#pragma once

#include "eng/physics/collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  std::string TypeName() const override { return "BoxCollider"; }
  /// Centre in local space.
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  /// Edge lengths in local space, each >= 0 (negative values are logged and taken as their size).
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);
  ColliderShape Shape() const override;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace eng
