// MeshCollider: a triangle-mesh collider, either the exact triangles or their convex hull.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "eng/physics/collider.h"

namespace eng {

/// Triangles in local space; `indices` holds three vertex indices per triangle. Shared between
/// colliders, immutable once handed over.
struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

class MeshCollider final : public Collider {
 public:
  std::string TypeName() const override { return "MeshCollider"; }
  const std::shared_ptr<const MeshData>& Mesh() const { return mesh_; }
  /// The mesh to collide with (nullptr = none: the collider takes no part until one is set). Indices
  /// past the vertex list, or a count not a multiple of 3, are logged and the mesh is refused.
  void SetMesh(std::shared_ptr<const MeshData> mesh);
  /// Convex: collide with the hull of the vertices. Non-convex meshes suit static and kinematic
  /// use; one on a moving (dynamic) body is collided with as its hull, with a log line.
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);
  ColliderShape Shape() const override;

 private:
  std::shared_ptr<const MeshData> mesh_;
  bool convex_ = false;
};

}  // namespace eng
