// NavMesh: static queries forwarded to the current world's mesh.
#include "eng/nav/nav_mesh.h"

#include "eng/core/log.h"
#include "eng/nav/nav_mesh_system.h"

namespace eng {

// Forwards point, random and path queries to the mesh of the current world's system. The mesh is
// looked up again on every call, so callers follow a rebuild without doing anything, and without a
// system or a mesh they get nullopt or an empty path.
NavMeshData* NavMesh::Current() {
  NavMeshSystem* system = NavMeshSystem::Get();
  return system ? system->Current() : nullptr;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vec3& point, float maxDistance) {
  // Written as a negated comparison so that NaN is turned away too; zero is allowed.
  if (!(maxDistance >= 0)) {
    Log::Warning("NavMesh.SamplePosition: maxDistance must be >= 0 ({})", maxDistance);
    return std::nullopt;
  }
  NavMeshData* mesh = Current();
  return mesh ? mesh->SamplePosition(point, maxDistance) : std::nullopt;
}

std::optional<Vec3> NavMesh::RandomPoint(Random& random) {
  NavMeshData* mesh = Current();
  return mesh ? mesh->RandomPoint(random) : std::nullopt;
}

std::optional<Vec3> NavMesh::RandomPointInCircle(const Vec3& center, float radius, Random& random) {
  NavMeshData* mesh = Current();
  return mesh ? mesh->RandomPointInCircle(center, radius, random) : std::nullopt;
}

NavPath NavMesh::CalculatePath(const Vec3& from, const Vec3& to) {
  NavMeshData* mesh = Current();
  return mesh ? mesh->CalculatePath(from, to) : NavPath{};
}

}  // namespace eng
