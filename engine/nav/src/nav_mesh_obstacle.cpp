// NavMeshObstacle: local box footprints turned into world-space build input.
#include "eng/nav/nav_mesh_obstacle.h"

#include <algorithm>

#include "eng/core/log.h"
#include "eng/core/transform.h"

namespace eng {

// Turns a local box footprint into a world-space obstacle for the mesh build. SetBox stores a size
// that CheckedBoxSize has raised to at least 0.001 per axis, and AppendTo places it with WorldBox
// using the transform of that moment.
NavBox WorldBox(const Transform& transform, const Vec3& localCenter, const Vec3& localSize) {
  NavBox box;
  box.center = transform.TransformPoint(localCenter);
  box.rotation = transform.Rotation();
  // A mirrored object has negative scale, so the absolute value keeps extents positive: size 2 at
  // scale -3 gives 3.
  box.halfExtents = glm::abs(localSize * transform.LossyScale()) * 0.5f;
  return box;
}

Vec3 CheckedBoxSize(const char* who, const Vec3& size) {
  constexpr float kMin = 0.001f;
  if (size.x >= kMin && size.y >= kMin && size.z >= kMin) return size;
  Log::Warning("{}: box size ({}, {}, {}) must be positive; clamped", who, size.x, size.y, size.z);
  return glm::max(size, Vec3{kMin});
}

NavMeshObstacle::NavMeshObstacle() {
  SetCallbacks(0);
}

void NavMeshObstacle::SetBox(const Vec3& center, const Vec3& size) {
  center_ = center;
  size_ = CheckedBoxSize("NavMeshObstacle.SetBox", size);
}

void NavMeshObstacle::AppendTo(NavGeometry& geometry) const {
  geometry.AddObstacle(WorldBox(*GetTransform(), center_, size_));
}

}  // namespace eng
