// NavGeometry: the world-space input of a walkable-mesh build (surfaces, solid boxes, obstacle footprints).
#pragma once

#include <cstdint>
#include <vector>

#include "eng/core/math.h"

namespace eng {

/// An oriented box in world space.
struct NavBox {
  Vec3 center{0.0f};
  Vec3 halfExtents{0.5f};  ///< half the size along the box's own axes, metres, each > 0
  Quat rotation{1, 0, 0, 0};

  /// The eight corners in world space.
  std::vector<Vec3> Corners() const;
};

/// Everything a build needs, in world space. Plain data: fill it directly (tests, tools) or let
/// NavMeshSystem collect it from a scene's NavMeshWalkable and NavMeshObstacle components.
///
/// - Triangles are walkable where they face up within the slope limit; anything else only blocks.
/// - Solid boxes are closed: their top is walkable and their inside is removed, so nothing stands
///   inside them even when the box is taller than an agent.
/// - Obstacles cut their footprint (and the agent radius around it) out of every surface between
///   their bottom and their top.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  ///< three per triangle, counter-clockwise seen from above for floors
  std::vector<NavBox> solids;
  std::vector<NavBox> obstacles;

  /// Appends one triangle; a floor is wound a, b, c counter-clockwise seen from above.
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  /// Appends a flat rectangle at height `center.y`, `size.x` by `size.y` metres along X and Z.
  void AddFloor(const Vec3& center, const Vec2& size);
  /// Appends triangles (local vertices placed by `localToWorld`); indices outside the vertex list
  /// are dropped with a log line.
  void AddMesh(const std::vector<Vec3>& localVertices, const std::vector<int>& localIndices,
               const Mat4& localToWorld);
  void AddSolid(const NavBox& box) { solids.push_back(box); }
  void AddObstacle(const NavBox& box) { obstacles.push_back(box); }

  bool Empty() const { return indices.empty() && solids.empty(); }
  /// A stable 64-bit digest of the content (the build cache key together with the settings).
  uint64_t Hash() const;
};

}  // namespace eng
