// NavMesh: queries on the current world's walkable mesh (nearest point, random point, path).
#pragma once

#include <optional>

#include "eng/core/math.h"
#include "eng/core/random.h"
#include "eng/nav/nav_mesh_data.h"

namespace eng {

/// Static queries on NavMeshSystem's current mesh. Without a system or a mesh every query answers
/// "nothing" (nullopt, an invalid path).
class NavMesh {
 public:
  /// Nearest walkable point within `maxDistance` metres (a true distance), or nullopt.
  static std::optional<NavMeshHit> SamplePosition(const Vec3& point, float maxDistance);
  /// A walkable point drawn uniformly by area.
  static std::optional<Vec3> RandomPoint(Random& random = Random::Global());
  /// A walkable point within `radius` of `center`, reachable from it.
  static std::optional<Vec3> RandomPointInCircle(const Vec3& center, float radius,
                                                 Random& random = Random::Global());
  static NavPath CalculatePath(const Vec3& from, const Vec3& to);
  /// The mesh the queries use, or nullptr.
  static NavMeshData* Current();
};

}  // namespace eng
