// NavMeshObstacle: a box footprint cut out of the walkable mesh, with the agent radius around it.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/nav/nav_geometry.h"

namespace eng {

/// Something agents never walk through or onto (crates, walls, furniture). Its box, in local space,
/// is cut out of every walkable surface between its bottom and its top when the mesh is built.
class NavMeshObstacle final : public Component {
 public:
  NavMeshObstacle();
  std::string TypeName() const override { return "NavMeshObstacle"; }

  /// Box centre and size in local space, metres; size.y is the height. Sizes must be > 0 (bad sizes
  /// are logged and clamped).
  void SetBox(const Vec3& center, const Vec3& size);
  const Vec3& Center() const { return center_; }
  const Vec3& Size() const { return size_; }

  /// Adds the footprint, placed by the object's transform, to `geometry`.
  void AppendTo(NavGeometry& geometry) const;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

/// The world-space box of a local box on `transform` (scale applied).
NavBox WorldBox(const Transform& transform, const Vec3& localCenter, const Vec3& localSize);
/// `size` with every component at least 1 mm; logs `who` once when it had to clamp.
Vec3 CheckedBoxSize(const char* who, const Vec3& size);

}  // namespace eng
