// MeshCollider: mesh validation and shape description.
#include "eng/physics/mesh_collider.h"

#include "eng/core/log.h"

namespace eng {

// Stores a collider's mesh and convex flag and describes them as a shape. A new mesh is checked in
// full before it replaces the old one, so a rejected mesh leaves the collider as it was.
void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
  // Null skips the checks and clears the mesh.
  if (mesh) {
    if (mesh->indices.size() % 3 != 0) {
      Log::Error("MeshCollider::SetMesh: index count is not a multiple of 3 ({})", mesh->indices.size());
      return;
    }
    for (uint32_t i : mesh->indices) {
      if (i >= mesh->vertices.size()) {
        Log::Error("MeshCollider::SetMesh: index {} past the {} vertices", i, mesh->vertices.size());
        return;
      }
    }
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  // The description only borrows the mesh; mesh_ keeps it alive.
  return {.kind = ColliderShape::Kind::Mesh, .mesh = mesh_.get(), .convex = convex_};
}

}  // namespace eng
