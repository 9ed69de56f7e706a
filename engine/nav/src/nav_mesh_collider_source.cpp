// NavMeshColliderSource: physics collider shapes mirrored as walkable-mesh build input.
#include "eng/nav/nav_mesh_collider_source.h"

#include <algorithm>

#include "eng/core/object.h"
#include "eng/nav/nav_mesh_obstacle.h"
#include "eng/nav/nav_mesh_walkable.h"
#include "eng/physics/collider.h"
#include "eng/physics/mesh_collider.h"

namespace eng {
namespace {

/// The local box around a collider's shape (before the object's scale).
void LocalBox(const ColliderShape& s, Vec3& center, Vec3& size) {
  center = s.center;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      size = s.size;
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere of radius 0.5 gets a cube with sides of 1.
      size = Vec3(2 * s.radius);
      break;
    case ColliderShape::Kind::Capsule: {
      size = Vec3(2 * s.radius);
      const int axis = std::clamp(s.direction, 0, 2);
      // The height includes the round caps, so it cannot be less than the diameter: radius 0.5
      // with height 0.8 gives 1.0 along the axis, and 1.0 across.
      size[axis] = std::max(s.height, 2 * s.radius);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!s.mesh || s.mesh->vertices.empty()) {
        // A zero size stands for "no box"; the callers that need a box skip it.
        size = Vec3(0.0f);
        return;
      }
      Vec3 lo = s.mesh->vertices.front(), hi = lo;
      for (const Vec3& v : s.mesh->vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      // For a mesh the box comes from the vertices alone and replaces the shape's centre set
      // above.
      center = (lo + hi) * 0.5f;
      size = hi - lo;
      break;
    }
  }
}

std::vector<int> ToInts(const std::vector<uint32_t>& indices) {
  return std::vector<int>(indices.begin(), indices.end());
}

}  // namespace

NavMeshColliderSource::NavMeshColliderSource(Role role) : role_(role) {
  SetCallbacks(0);
}

void NavMeshColliderSource::Awake() {
  Refresh();
}

// Rebuilds the mirror components from the object's present colliders. Earlier mirrors go first, so
// calling it again after a collider changed does not leave two copies.
void NavMeshColliderSource::Refresh() {
  Object* o = GetObject();
  for (const Ref<Component>& m : mirrors_) {
    // A mirror may have been destroyed by other code in the meantime, so the reference is tested.
    if (Component* c = m.Get()) DestroyImmediate(c);
  }
  mirrors_.clear();
  for (Collider* c : o->GetComponents<Collider>()) {
    if (c->IsTrigger()) continue;
    const ColliderShape shape = c->Shape();
    if (shape.upright) continue;  // character controllers move about; they are not scenery
    Vec3 center, size;
    LocalBox(shape, center, size);
    if (role_ == Role::Obstacle) {
      // Skipped here because SetBox would clamp the zero size and cut a tiny hole.
      if (size == Vec3(0.0f)) continue;
      auto* obstacle = o->AddComponent<NavMeshObstacle>();
      obstacle->SetBox(center, size);
      mirrors_.emplace_back(obstacle);
    } else if (shape.kind == ColliderShape::Kind::Mesh) {
      if (!shape.mesh) continue;
      auto* walkable = o->AddComponent<NavMeshWalkable>();
      // Walking needs the real surface, so a mesh keeps its triangles here; as an obstacle it is
      // reduced to its box.
      walkable->SetTriangles(shape.mesh->vertices, ToInts(shape.mesh->indices));
      mirrors_.emplace_back(walkable);
    } else {
      auto* walkable = o->AddComponent<NavMeshWalkable>();
      walkable->SetBox(center, size);
      mirrors_.emplace_back(walkable);
    }
  }
}

void NavMeshColliderSource::AddToColliders(Object& root, Role role) {
  // A lambda cannot name itself, so it is handed to itself as self for the recursion.
  const auto visit = [role](Object& o, const auto& self) -> void {
    // An object that already has a source keeps it with its role, so repeated calls add nothing.
    if (!o.GetComponents<Collider>().empty() && !o.GetComponent<NavMeshColliderSource>()) {
      o.AddComponent<NavMeshColliderSource>(role);
    }
    for (const auto& child : o.Children()) self(*child, self);
  };
  visit(root, visit);
}

// Maps a collider as Refresh does, but writes straight into the geometry and creates no
// components. Triggers and upright shapes are not filtered here.
void NavMeshColliderSource::AppendCollider(const Collider& collider, Role role, NavGeometry& geometry) {
  const ColliderShape shape = collider.Shape();
  const Transform& t = *collider.GetTransform();
  if (role == Role::Walkable && shape.kind == ColliderShape::Kind::Mesh) {
    if (shape.mesh) geometry.AddMesh(shape.mesh->vertices, ToInts(shape.mesh->indices), t.LocalToWorld());
    return;
  }
  Vec3 center, size;
  LocalBox(shape, center, size);
  if (size == Vec3(0.0f)) return;
  const NavBox box = WorldBox(t, center, size);
  if (role == Role::Obstacle) {
    geometry.AddObstacle(box);
  } else {
    geometry.AddSolid(box);
  }
}

}  // namespace eng
