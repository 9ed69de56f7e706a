// NavMeshWalkable: local boxes and triangles turned into world-space build input.
#include "eng/nav/nav_mesh_walkable.h"

#include "eng/core/transform.h"
#include "eng/nav/nav_mesh_obstacle.h"

namespace eng {

// Holds a walkable shape in local space, either a box or triangles, and adds it to the build
// geometry in world space. The last setter called decides which shape AppendTo uses.
NavMeshWalkable::NavMeshWalkable() {
  SetCallbacks(0);
}

void NavMeshWalkable::SetBox(const Vec3& center, const Vec3& size) {
  shape_ = Shape::Box;
  center_ = center;
  size_ = CheckedBoxSize("NavMeshWalkable.SetBox", size);
}

void NavMeshWalkable::SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
  shape_ = Shape::Triangles;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
}

void NavMeshWalkable::AppendTo(NavGeometry& geometry) const {
  const Transform& t = *GetTransform();
  if (shape_ == Shape::Box) {
    geometry.AddSolid(WorldBox(t, center_, size_));
  } else {
    // Vertices stay local and travel with the matrix, whereas a box is converted here.
    geometry.AddMesh(vertices_, indices_, t.LocalToWorld());
  }
}

}  // namespace eng
