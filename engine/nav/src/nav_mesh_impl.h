// The Detour side of NavMeshData, shared by the queries and the crowd.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <optional>
#include <vector>

#include "eng/nav/nav_mesh_data.h"

namespace eng {

/// How far from a point the nearest walkable point is looked for when placing agents, snapping
/// destinations and path ends, metres.
inline constexpr float kNavSnapDistance = 5.0f;
/// Distances below this read as zero (an agent this close to its path end has arrived), metres.
inline constexpr float kNavZeroDistance = 0.01f;

inline const float* ToDt(const Vec3& v) {
  return &v.x;
}
inline Vec3 FromDt(const float* p) {
  return {p[0], p[1], p[2]};
}

/// A walkable point with the polygon it lies on.
struct NavPoint {
  dtPolyRef ref = 0;
  Vec3 position{0.0f};
  float distance = 0;
};

/// Where the tiles of a mesh lie.
struct TileLayout {
  Vec3 origin{0.0f};        // corner of tile (0, 0)
  float tileWorldSize = 0;  // side of a tile, metres
  int tileBits = 0;         // log2 of the tile slots
};

struct NavMeshData::Impl {
  ~Impl();

  /// Truly nearest walkable point within `maxDistance` (every polygon in the search box is tested).
  std::optional<NavPoint> Nearest(const Vec3& point, float maxDistance) const;

  /// Fills the area table RandomPoint draws from.
  void IndexAreas();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  NavBuildSettings settings;
  TileLayout layout;
  // Running total of polygon areas (square metres, seen from above) and the polygon each ends at.
  std::vector<float> areaTotals;
  std::vector<dtPolyRef> areaPolys;
};

}  // namespace eng
