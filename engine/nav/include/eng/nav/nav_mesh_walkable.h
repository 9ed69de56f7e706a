// NavMeshWalkable: marks an object's box or triangles (in its local space) as input of the walkable mesh.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/nav/nav_geometry.h"

namespace eng {

/// Surfaces of the scene agents may walk on. The mesh is built from every active one when the scene
/// loads (NavMeshSystem::BuildScene rebuilds after changes). A box is solid: agents walk on its top
/// and never inside it; triangles are walkable where they face up within the slope limit.
class NavMeshWalkable final : public Component {
 public:
  enum class Shape { Box, Triangles };

  NavMeshWalkable();
  std::string TypeName() const override { return "NavMeshWalkable"; }

  /// A solid box in local space; `size` in metres, each > 0 (bad sizes are logged and clamped).
  void SetBox(const Vec3& center, const Vec3& size);
  /// Triangles in local space, three indices each (floors wound counter-clockwise seen from above).
  void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);

  Shape GetShape() const { return shape_; }
  const Vec3& Center() const { return center_; }
  const Vec3& Size() const { return size_; }

  /// Adds this surface, placed by the object's transform, to `geometry`.
  void AppendTo(NavGeometry& geometry) const;

 private:
  Shape shape_ = Shape::Box;
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
