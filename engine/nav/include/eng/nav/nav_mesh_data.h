// NavMeshData: one built walkable mesh with its queries (nearest point, random point, path, ray).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "eng/core/bounds.h"
#include "eng/core/math.h"
#include "eng/core/random.h"
#include "eng/core/result.h"
#include "eng/nav/nav_geometry.h"

namespace eng {

/// How the walkable surface is split into regions before it becomes polygons.
enum class NavPartition {
  Watershed,  ///< best polygons, slowest
  Monotone,   ///< fastest, long thin polygons
  Layers,     ///< in between; good for stacked floors
};

/// Parameters of a build. Distances in metres, angles in degrees. Validated by NavMeshData::Build.
struct NavBuildSettings {
  float cellSize = 0.2f;              ///< horizontal voxel size, > 0 (about half the agent radius)
  float cellHeight = 0.1f;            ///< vertical voxel size, > 0
  float agentRadius = 0.4f;           ///< the surface is shrunk by this much away from walls, >= 0
  float agentHeight = 1.8f;           ///< minimum clearance to ceilings, > 0
  float agentMaxClimb = 0.4f;         ///< step height agents walk up, >= 0
  float agentMaxSlope = 45.0f;        ///< steepest walkable slope, 0..89
  float regionMinSize = 8.0f;         ///< islands smaller than this many cells (squared side) are dropped
  float regionMergeSize = 20.0f;      ///< regions smaller than this are merged into neighbours
  float edgeMaxLength = 12.0f;        ///< longest polygon edge along walls, 0 = unlimited
  float edgeMaxError = 1.3f;          ///< how far simplified walls may stray from the voxels, in cells
  float detailSampleDistance = 6.0f;  ///< height-detail sampling, in cells, >= 1
  float detailSampleMaxError = 1.0f;  ///< in cell heights
  NavPartition partition = NavPartition::Watershed;
  int tileSize = 128;    ///< side of a build tile in cells, >= 16; 0 builds one tile over everything
  int buildThreads = 0;  ///< tiles built at once; 0 = one per core
};

/// Result of a nearest-point query.
struct NavMeshHit {
  Vec3 position{0.0f};  ///< the walkable point
  float distance = 0;   ///< true (3D) distance from the query point, metres
};

enum class NavPathStatus {
  Complete,  ///< the path ends at the requested point
  Partial,   ///< the target cannot be reached; the path ends at the nearest reachable point
  Invalid,   ///< no path (start or end off the mesh)
};

/// A path as corner points from start to end.
struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;
  /// Sum of the corner-to-corner distances, metres.
  float Length() const;
};

/// A walkable mesh. Immutable once built; queries are main-thread only (one query object inside).
/// The area is built in square tiles on every core, then joined into one mesh.
class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  /// Builds from geometry. Fails (with the reason) on invalid settings, empty geometry, or when no
  /// walkable surface survives; logs nothing itself.
  static Result<std::shared_ptr<NavMeshData>> Build(const NavGeometry& geometry,
                                                    const NavBuildSettings& settings);
  /// Restores a mesh from Serialize() bytes; fails on truncated or corrupt data.
  static Result<std::shared_ptr<NavMeshData>> Deserialize(const std::vector<uint8_t>& bytes);
  /// The built mesh as bytes (for the build cache).
  std::vector<uint8_t> Serialize() const;

  /// Settings the mesh was built with (agent size, climb...).
  const NavBuildSettings& Settings() const;
  Bounds GetBounds() const;
  int PolygonCount() const;

  /// Nearest walkable point within `maxDistance` metres (true distance, not a box), or nullopt.
  std::optional<NavMeshHit> SamplePosition(const Vec3& point, float maxDistance) const;
  /// A uniformly distributed walkable point (by area), or nullopt when the mesh is empty.
  std::optional<Vec3> RandomPoint(Random& random) const;
  /// A walkable point within `radius` (horizontally) of `center`'s nearest walkable point and reachable
  /// from it, drawn uniformly over the walkable part of the disc; that nearest point itself when no
  /// draw succeeds; nullopt when `center` has no walkable point within 5 m.
  std::optional<Vec3> RandomPointInCircle(const Vec3& center, float radius, Random& random) const;
  /// Shortest path between the walkable points nearest `from` and `to`.
  NavPath CalculatePath(const Vec3& from, const Vec3& to) const;
  /// Walks a straight line over the surface from `from`'s nearest point; returns the point where a
  /// wall stops it, or nullopt when the line reaches `to` unobstructed.
  std::optional<Vec3> Raycast(const Vec3& from, const Vec3& to) const;

  struct Impl;
  /// Engine-internal access for the crowd.
  Impl& Internal() const { return *impl_; }

 private:
  friend struct NavMeshAssembly;
  explicit NavMeshData(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
