// NavMeshColliderSource: makes an object's physics colliders part of the walkable-mesh build, as ground
// to walk on or as obstacles to keep out of.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/nav/nav_geometry.h"

namespace eng {

class Collider;

/// Put it on an object with colliders (boxes, spheres, capsules, meshes; triggers are skipped). When it
/// wakes it adds a NavMeshWalkable (or NavMeshObstacle) shaped like each collider, so the scene's mesh
/// build, which runs once the scene's objects are awake, takes them in. Walkable boxes, spheres and
/// capsules become solid boxes (their top is walked on); walkable meshes give their triangles. An
/// obstacle cuts the box around the collider out of the mesh.
///
/// The colliders are read when it wakes; after adding or reshaping colliders call Refresh.
class NavMeshColliderSource final : public Component {
 public:
  enum class Role { Walkable, Obstacle };

  explicit NavMeshColliderSource(Role role = Role::Walkable);
  std::string TypeName() const override { return "NavMeshColliderSource"; }

  Role GetRole() const { return role_; }
  /// Replaces the mirrors made earlier with ones for the object's current colliders.
  void Refresh();
  /// Number of colliders mirrored by the last refresh.
  int MirroredCount() const { return static_cast<int>(mirrors_.size()); }

  /// Adds a source with `role` to `root` and to every object below it that holds a collider.
  static void AddToColliders(Object& root, Role role);
  /// Appends one collider's shape, placed by its object's transform, to `geometry` (triggers too).
  static void AppendCollider(const Collider& collider, Role role, NavGeometry& geometry);

 protected:
  void Awake() override;

 private:
  Role role_;
  std::vector<Ref<Component>> mirrors_;
};

}  // namespace eng
