// NavMeshData: voxel build of the walkable mesh, its byte form, and the point and path queries.
//
// [SECTION] Settings and geometry preparation
// [SECTION] Build
// [SECTION] Bytes
// [SECTION] Queries
#include "eng/nav/nav_mesh_data.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "nav_hash.h"
#include "nav_mesh_impl.h"

namespace eng {
namespace {

constexpr int kMaxVertsPerPoly = 6;
// Size of the node pool a path search may use. When a search runs out of nodes, findPath gives
// back the best route found so far, which CalculatePath then reports as partial.
constexpr int kQueryNodes = 4096;
// Limits the polygons in a found path and also the corners taken from it. A route longer than this
// is cut to its first 1024 polygons, so its last polygon is not the goal and the path counts as
// partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kCircleAttempts = 32;
constexpr uint32_t kBytesMagic = 0x4D564E52;  // "RNVM"
// Serialize writes NavBuildSettings and TileLayout as raw memory, so a change to the fields of
// either changes the byte form. This number is what tells stored data of another layout apart, so
// it has to change with them.
constexpr uint32_t kBytesVersion = 2;
// Polygon references are 32 bits with at least 10 for the salt: tile bits + polygon bits = 22.
constexpr int kMaxTileBits = 12;
// Polygon flag every walkable polygon carries (the default filter includes it).
constexpr unsigned short kWalkFlag = 1;

// [SECTION] Settings and geometry preparation

std::optional<std::string> Validate(const NavBuildSettings& s) {
  auto bad = [](const char* name, float v) { return fmt::format("{} out of range ({})", name, v); };
  // The tests are written as !(value > limit) instead of value <= limit because a comparison with
  // NaN is false, so NaN is refused as well. The cell sizes matter most, since Build divides by
  // them.
  if (!(s.cellSize > 0.001f)) return bad("cellSize", s.cellSize);
  if (!(s.cellHeight > 0.001f)) return bad("cellHeight", s.cellHeight);
  if (!(s.agentRadius >= 0)) return bad("agentRadius", s.agentRadius);
  if (!(s.agentHeight > 0)) return bad("agentHeight", s.agentHeight);
  if (!(s.agentMaxClimb >= 0)) return bad("agentMaxClimb", s.agentMaxClimb);
  if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) return bad("agentMaxSlope", s.agentMaxSlope);
  if (!(s.regionMinSize >= 0)) return bad("regionMinSize", s.regionMinSize);
  if (!(s.regionMergeSize >= 0)) return bad("regionMergeSize", s.regionMergeSize);
  if (!(s.edgeMaxLength >= 0)) return bad("edgeMaxLength", s.edgeMaxLength);
  if (!(s.edgeMaxError > 0)) return bad("edgeMaxError", s.edgeMaxError);
  if (!(s.detailSampleDistance >= 1)) return bad("detailSampleDistance", s.detailSampleDistance);
  if (!(s.detailSampleMaxError >= 0)) return bad("detailSampleMaxError", s.detailSampleMaxError);
  // Zero is allowed and means a single tile as large as the whole grid; Build works that size out.
  if (s.tileSize != 0 && (s.tileSize < 16 || s.tileSize > 4096))
    return bad("tileSize", static_cast<float>(s.tileSize));
  return std::nullopt;
}

/// Forwards the voxel builder's errors into the build's failure text.
class BuildContext : public rcContext {
 public:
  // Logging stays on because doLog is how a step's failure text gets out; timers are switched off.
  // TileBuilder owns one context per tile, so threads do not write to the same lastError.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // The text is taken by its length, and a negative length is raised to 0 because the cast to
    // size_t would turn it into a huge count. A later error replaces an earlier one.
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(0, len)));
  }
};

// Recast objects have to go back through the free function that matches their type. The overload
// is picked by the pointer type, so one deleter serves every RcPtr used here.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

/// Triangles of a box, wound so that every face points outwards.
void AppendBoxTriangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
  const std::vector<Vec3> c = box.Corners();
  // Taken before the corners are appended: the box's corner 0 becomes vertex `base`, so the
  // indices below stay right when other geometry already fills the list.
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vec3& v : c) verts.insert(verts.end(), {v.x, v.y, v.z});
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
  static const int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                   {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  const Vec3 mid = box.center;
  for (const auto& f : kFaces) {
    int q[4] = {f[0], f[1], f[2], f[3]};
    // Pick the winding from the geometry so the face normal leaves the box.
    const Vec3 n = Cross(c[static_cast<size_t>(q[1])] - c[static_cast<size_t>(q[0])],
                         c[static_cast<size_t>(q[2])] - c[static_cast<size_t>(q[0])]);
    // Points from the box centre to the middle of the face, since the midpoint of the diagonal
    // q0-q2 is the face centre.
    const Vec3 out = (c[static_cast<size_t>(q[0])] + c[static_cast<size_t>(q[2])]) * 0.5f - mid;
    // Swapping the two corners off the diagonal reverses the loop: 0, 4, 6, 2 becomes 0, 2, 6, 4.
    // The winding matters because the slope test reads the triangle normal; a top face wound the
    // other way would point down and not be walkable.
    if (Dot(n, out) < 0) std::swap(q[1], q[3]);
    tris.insert(tris.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
  }
}

/// Convex hull (counter-clockwise) of the box's corners seen from above, as x, y, z triples.
std::vector<float> FootprintHull(const NavBox& box, float& minY, float& maxY) {
  std::vector<Vec3> pts = box.Corners();
  minY = FLT_MAX;
  maxY = -FLT_MAX;
  for (const Vec3& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The hull is built as a monotone chain, which needs the points ordered by x and then by z. One
  // pass forward makes one side of the outline and one pass back makes the other.
  std::sort(pts.begin(), pts.end(),
            [](const Vec3& a, const Vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](const Vec3& o, const Vec3& a, const Vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  // Room for both passes before points are dropped; k is the number of hull points in use.
  std::vector<Vec3> hull(2 * pts.size());
  size_t k = 0;
  // A point that makes no strict left turn is dropped, which also removes duplicates. The eight
  // corners of an unrotated box fall on four spots seen from above, and four hull points remain.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The return pass starts at the second last point, and t keeps it from popping points that
  // belong to the first pass.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The return pass ends on the starting point again, so the last entry repeats the first and is
  // cut off.
  hull.resize(k > 0 ? k - 1 : 0);
  std::vector<float> out;
  for (const Vec3& p : hull) out.insert(out.end(), {p.x, 0.0f, p.z});
  return out;
}

/// Removes every span inside a solid box below its top surface, column by column, so a box taller than
/// an agent does not leave a walkable floor inside it. Works for tilted boxes (ramps) too.
void CarveSolidInside(const NavBox& box, float climb, rcCompactHeightfield& chf) {
  float minY = 0, maxY = 0;
  const std::vector<float> hull = FootprintHull(box, minY, maxY);
  // The rectangle around the footprint merely limits which cells are visited. Whether a cell is
  // really under the box is decided per column by the slab test below, so a rotated box does not
  // clear the corners of its rectangle.
  float hxMin = FLT_MAX, hxMax = -FLT_MAX, hzMin = FLT_MAX, hzMax = -FLT_MAX;
  for (size_t i = 0; i < hull.size(); i += 3) {
    hxMin = std::min(hxMin, hull[i]);
    hxMax = std::max(hxMax, hull[i]);
    hzMin = std::min(hzMin, hull[i + 2]);
    hzMax = std::max(hzMax, hull[i + 2]);
  }
  const Quat inv = glm::inverse(box.rotation);
  // World up seen from the box. Turning the vertical line into box space lets a tilted box be
  // tested as if it were axis-aligned.
  const Vec3 dir = inv * vec3::kUp;
  const int x0 = std::max(0, static_cast<int>((hxMin - chf.bmin[0]) / chf.cs));
  const int x1 = std::min(chf.width - 1, static_cast<int>((hxMax - chf.bmin[0]) / chf.cs));
  const int z0 = std::max(0, static_cast<int>((hzMin - chf.bmin[2]) / chf.cs));
  const int z1 = std::min(chf.height - 1, static_cast<int>((hzMax - chf.bmin[2]) / chf.cs));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float wx = chf.bmin[0] + (static_cast<float>(x) + 0.5f) * chf.cs;
      const float wz = chf.bmin[2] + (static_cast<float>(z) + 0.5f) * chf.cs;
      // The vertical line through the cell centre, in box space: o + t * dir, t = world height.
      const Vec3 o = inv * (Vec3{wx, 0.0f, wz} - box.center);
      // The line is clipped against the three pairs of box faces; what is left, tMin to tMax, is
      // the stretch of world height inside the box. For an upright box with its centre at height 1
      // and half height 1, o.y is -1, so t runs from 0 to 2.
      float tMin = -FLT_MAX, tMax = FLT_MAX;
      bool hit = true;
      for (int a = 0; a < 3 && hit; ++a) {
        // The line runs parallel to this pair of faces, so dividing by dir would blow up. It is
        // either between the faces along its whole length or outside them altogether.
        if (std::fabs(dir[a]) < 1e-6f) {
          hit = std::fabs(o[a]) <= box.halfExtents[a];
          continue;
        }
        float t0 = (-box.halfExtents[a] - o[a]) / dir[a];
        float t1 = (box.halfExtents[a] - o[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        hit = tMin <= tMax;
      }
      if (!hit) continue;
      // Spans whose floor lies between the box bottom (less a step) and just under its top go.
      const float top = tMax - std::max(climb, 2.0f * chf.ch);
      // A compact cell stores where its spans start and how many there are, so this walks the
      // floors of one column.
      const rcCompactCell& cell = chf.cells[x + z * chf.width];
      for (unsigned i = cell.index, n = cell.index + cell.count; i < n; ++i) {
        const float floorY = chf.bmin[1] + static_cast<float>(chf.spans[i].y) * chf.ch;
        // With a box from 0 to 2, a climb of 0.4 and a cell height of 0.2, floors from -0.4 to 1.6
        // are cleared while the box's own top near 2 stays. Just the area is cleared; the span
        // remains, and erosion then treats it as a border to keep away from.
        if (floorY >= tMin - climb && floorY <= top) chf.areas[i] = RC_NULL_AREA;
      }
    }
  }
}

}  // namespace

NavMeshData::Impl::~Impl() {
  // The query keeps a pointer to the mesh, so it goes first. Freeing the mesh also frees the bytes
  // of its tiles, which were added with DT_TILE_FREE_DATA.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

float NavPath::Length() const {
  float total = 0;
  // Starts at the second corner, so a path with no corner or a single one has length 0.
  for (size_t i = 1; i < corners.size(); ++i) total += Distance(corners[i - 1], corners[i]);
  return total;
}

namespace {

/// One tile's finished bytes (allocated by the Detour allocator), or why it failed.
struct TileBytes {
  // Ownership is handled by hand: there is no destructor and a copy shares the pointer. Whoever
  // holds the bytes passes them to the mesh or calls FreeTiles. Null data with an empty error
  // stands for a tile without walkable ground.
  unsigned char* data = nullptr;
  int size = 0;
  std::string error;
};

/// Frees tile bytes nobody took.
void FreeTiles(std::vector<TileBytes>& tiles) {
  for (TileBytes& t : tiles) {
    dtFree(t.data);
    // Clearing the pointer makes a second call harmless and marks the tile as having no bytes.
    t.data = nullptr;
  }
}

}  // namespace

/// Joins finished tiles into a mesh; takes (or frees) every tile's bytes.
struct NavMeshAssembly {
  static Result<std::shared_ptr<NavMeshData>> Join(const TileLayout& layout, std::vector<TileBytes>& tiles,
                                                   const NavBuildSettings& settings);
};

// Shared last step of Build and Deserialize. The mesh is set up from the layout, given the tiles,
// and then gets its query, its filter and the area index. The tile bytes belong to the mesh or are
// freed on every return, so callers must not touch them afterwards.
Result<std::shared_ptr<NavMeshData>> NavMeshAssembly::Join(const TileLayout& layout,
                                                           std::vector<TileBytes>& tiles,
                                                           const NavBuildSettings& settings) {
  using Impl = NavMeshData::Impl;
  // Held by a unique_ptr so that an early return also destroys the half-built mesh together with
  // the tiles it already took.
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->layout = layout;
  impl->mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  rcVcopy(params.orig, &layout.origin.x);
  params.tileWidth = layout.tileWorldSize;
  params.tileHeight = layout.tileWorldSize;
  // Tile and polygon bits share 22 bits of a reference. Six tiles need 3 tile bits, which gives 8
  // tile slots and 1 << 19 = 524288 polygons per tile.
  params.maxTiles = 1 << layout.tileBits;
  params.maxPolys = 1 << (22 - layout.tileBits);
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
    FreeTiles(tiles);
    return Error{"the mesh could not be set up"};
  }
  for (TileBytes& t : tiles) {
    if (!t.data) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(t.data);
    // The size is tested first because the other two conditions read the header. A tile with more
    // polygons than the reference bits can number must not enter the mesh, as its references would
    // run into the tile bits.
    if (t.size < static_cast<int>(sizeof(dtMeshHeader)) || header->magic != DT_NAVMESH_MAGIC ||
        header->polyCount > params.maxPolys) {
      FreeTiles(tiles);
      return Error{"a tile was rejected"};
    }
    // From here the mesh frees the bytes itself. When addTile fails it has not taken them, so
    // t.data is still set and FreeTiles releases it with the rest.
    if (dtStatusFailed(impl->mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      FreeTiles(tiles);
      return Error{"a tile was rejected"};
    }
    t.data = nullptr;  // owned by the mesh now
  }
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes))) {
    return Error{"the query could not be set up"};
  }
  // Set before IndexAreas, which reads the include flags to decide which polygons count for random
  // points.
  impl->filter.setIncludeFlags(kWalkFlag);
  impl->filter.setExcludeFlags(0);
  impl->IndexAreas();
  return std::shared_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

// [SECTION] Build

namespace {

/// Everything the tiles share: triangles with their walkable flags, the grid and the tile layout.
struct BuildInput {
  // Both pointers are borrowed from Build's arguments. The struct is filled in completely before
  // the threads start and just read afterwards, which is why the tile builders share it without a
  // lock.
  const NavGeometry* geometry = nullptr;
  const NavBuildSettings* settings = nullptr;
  std::vector<float> verts;
  std::vector<int> tris;
  // One entry per triangle: 0, or RC_WALKABLE_AREA where the slope allows walking. Triangles with
  // 0 are still voxelised, so walls and steep faces block the way.
  std::vector<unsigned char> areas;
  std::vector<float> triBounds;  // per triangle: min x, min z, max x, max z
  rcConfig base{};
  TileLayout layout;
  int tilesX = 1;
  int tilesZ = 1;
};

/// Voxelises one tile (with a border of cells around it so its edges match the neighbours') and
/// turns it into polygons. Each step returns false when the tile is done early: empty (no bytes, no
/// error) or failed (the step's name and the voxel builder's last error).
class TileBuilder {
 public:
  TileBuilder(const BuildInput& in, int tileX, int tileZ)
      : in_(in), settings_(*in.settings), tileX_(tileX), tileZ_(tileZ), cfg_(TileConfig(in, tileX, tileZ)) {}

  // The steps run in order and stop at the first that returns false. The result is moved out at
  // the end, so a builder is good for one call.
  TileBytes Build() {
    if (GatherTriangles() && Voxelise() && CarveBlockedCells() && PartitionRegions() && TracePolygons() &&
        MarkWalkablePolygons()) {
      WriteTile();
    }
    return std::move(out_);
  }

 private:
  static rcConfig TileConfig(const BuildInput& in, int tileX, int tileZ) {
    rcConfig cfg = in.base;
    // Erosion eats inwards from the edge of the grid by walkableRadius cells, so the border has to
    // be wider than that for the tile's own cells to come out as if the grid went on. A radius of
    // 0.5 with 0.25 cells gives 2 + 3 = 5 border cells, and a 64-cell tile is voxelised as 74 by
    // 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Only x and z are set per tile. The height range stays that of the whole build, so floors on
    // both sides of a tile edge round to the same cell heights.
    cfg.bmin[0] = in.base.bmin[0] + static_cast<float>(tileX) * in.layout.tileWorldSize - border;
    cfg.bmin[2] = in.base.bmin[2] + static_cast<float>(tileZ) * in.layout.tileWorldSize - border;
    cfg.bmax[0] = in.base.bmin[0] + static_cast<float>(tileX + 1) * in.layout.tileWorldSize + border;
    cfg.bmax[2] = in.base.bmin[2] + static_cast<float>(tileZ + 1) * in.layout.tileWorldSize + border;
    return cfg;
  }

  // Returns false so that a step can report and stop in one statement. Steps that find nothing to
  // do return false without calling this, which leaves the tile empty instead of failed.
  bool Fail(const char* step) {
    out_.error = ctx_.lastError.empty() ? std::string(step) : std::string(step) + ": " + ctx_.lastError;
    return false;
  }

  /// The triangles whose bounds reach into the tile (with its border).
  bool GatherTriangles() {
    const int triangleCount = static_cast<int>(in_.tris.size() / 3);
    for (int i = 0; i < triangleCount; ++i) {
      const float* bounds = &in_.triBounds[static_cast<size_t>(i) * 4];
      // Strict comparisons keep a triangle that just touches the tile's bounds.
      if (bounds[0] > cfg_.bmax[0] || bounds[2] < cfg_.bmin[0] || bounds[1] > cfg_.bmax[2] ||
          bounds[3] < cfg_.bmin[2]) {
        continue;
      }
      // Copies indices and areas but no vertices; the indices keep pointing into the shared vertex
      // list, which is what the rasteriser is given.
      tris_.insert(tris_.end(), in_.tris.begin() + i * 3, in_.tris.begin() + i * 3 + 3);
      areas_.push_back(in_.areas[static_cast<size_t>(i)]);
    }
    return !tris_.empty();
  }

  /// Rasterises the triangles, drops spans an agent cannot stand on and compacts the rest.
  bool Voxelise() {
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax, cfg_.cs,
                                       cfg_.ch)) {
      return Fail("heightfield");
    }
    if (!rcRasterizeTriangles(&ctx_, in_.verts.data(), static_cast<int>(in_.verts.size() / 3), tris_.data(),
                              areas_.data(), static_cast<int>(areas_.size()), *solid, cfg_.walkableClimb)) {
      return Fail("rasterize");
    }
    // The order counts: this filter makes low steps walkable again, and the next two then take
    // away ledges and places with too little headroom. Run last, it could bring back spans they
    // had removed.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg_.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg_.walkableHeight, *solid);
    compact_.reset(rcAllocCompactHeightfield());
    if (!compact_ ||
        !rcBuildCompactHeightfield(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid, *compact_)) {
      return Fail("compact heightfield");
    }
    return true;
  }

  /// Clears the cells inside solids and under obstacles, then erodes by the agent radius. Carving
  /// first keeps the radius clear around solids and obstacles as well.
  bool CarveBlockedCells() {
    for (const NavBox& box : in_.geometry->solids) CarveSolidInside(box, settings_.agentMaxClimb, *compact_);
    for (const NavBox& box : in_.geometry->obstacles) {
      float minY = 0, maxY = 0;
      const std::vector<float> hull = FootprintHull(box, minY, maxY);
      // Fewer than three hull points (nine floats) enclose no area, as with a box squeezed to a
      // line seen from above.
      if (hull.size() < 9) continue;
      // Blocks the whole footprint from a step below the lowest corner up to the highest, so the
      // top of an obstacle is not walkable either. An obstacle from 0 to 1.5 with a climb of 0.4
      // clears floors from -0.4 to 1.5.
      rcMarkConvexPolyArea(&ctx_, hull.data(), static_cast<int>(hull.size() / 3),
                           minY - settings_.agentMaxClimb, maxY, RC_NULL_AREA, *compact_);
    }
    if (!rcErodeWalkableArea(&ctx_, cfg_.walkableRadius, *compact_)) return Fail("erode");
    return true;
  }

  bool PartitionRegions() {
    // Stays false for a partition value without a case, which then fails the tile. Watershed is
    // the one choice that needs the distance field first; layers take no merge size.
    bool regions = false;
    switch (settings_.partition) {
      case NavPartition::Watershed:
        regions = rcBuildDistanceField(&ctx_, *compact_) &&
                  rcBuildRegions(&ctx_, *compact_, cfg_.borderSize, cfg_.minRegionArea, cfg_.mergeRegionArea);
        break;
      case NavPartition::Monotone:
        regions = rcBuildRegionsMonotone(&ctx_, *compact_, cfg_.borderSize, cfg_.minRegionArea,
                                         cfg_.mergeRegionArea);
        break;
      case NavPartition::Layers:
        regions = rcBuildLayerRegions(&ctx_, *compact_, cfg_.borderSize, cfg_.minRegionArea);
        break;
    }
    return regions || Fail("regions");
  }

  /// Region outlines, then the polygons and their height detail.
  bool TracePolygons() {
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx_, *compact_, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *contours)) {
      return Fail("contours");
    }
    // No outline means the agent radius left nothing here: the tile is empty, not failed.
    if (contours->nconts == 0) return false;
    polygons_.reset(rcAllocPolyMesh());
    if (!polygons_ || !rcBuildPolyMesh(&ctx_, *contours, cfg_.maxVertsPerPoly, *polygons_)) {
      return Fail("polygons");
    }
    contours.reset();
    detail_.reset(rcAllocPolyMeshDetail());
    if (!detail_ || !rcBuildPolyMeshDetail(&ctx_, *polygons_, *compact_, cfg_.detailSampleDist,
                                           cfg_.detailSampleMaxError, *detail_)) {
      return Fail("detail");
    }
    // The height detail was the last step to read the voxels, so their memory is released before
    // the tile is written.
    compact_.reset();
    return true;
  }

  bool MarkWalkablePolygons() {
    rcPolyMesh& mesh = *polygons_;
    if (mesh.npolys == 0) return false;
    // Vertex indices are 16 bits wide with 0xffff kept as the empty mark, so a tile with this many
    // vertices cannot be stored.
    if (mesh.nverts >= 0xffff) {
      out_.error = fmt::format("a tile has too many vertices ({}); lower the tile size", mesh.nverts);
      return false;
    }
    for (int i = 0; i < mesh.npolys; ++i) {
      // Walkability moves from the area to the flag the query filter tests. The area then becomes
      // 0 for every polygon, so the filter applies the same cost to all of them.
      mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
      mesh.areas[i] = 0;
    }
    return true;
  }

  void WriteTile() {
    const rcPolyMesh& mesh = *polygons_;
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail_->meshes;
    params.detailVerts = detail_->verts;
    params.detailVertsCount = detail_->nverts;
    params.detailTris = detail_->tris;
    params.detailTriCount = detail_->ntris;
    // The agent sizes go in as world units from the settings, unlike the cell counts that the
    // voxel steps use.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tileX_;
    // Detour numbers tiles by x and y on the ground plane, so its y is our z.
    params.tileY = tileZ_;
    params.tileLayer = 0;
    // The polygon mesh's bounds no longer include the border, so neighbouring tiles meet edge to
    // edge.
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = cfg_.cs;
    params.ch = cfg_.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out_.data, &out_.size))
      out_.error = "the tile data could not be created";
  }

  const BuildInput& in_;
  const NavBuildSettings& settings_;
  const int tileX_;
  const int tileZ_;
  const rcConfig cfg_;
  BuildContext ctx_;
  TileBytes out_;
  std::vector<int> tris_;
  std::vector<unsigned char> areas_;
  RcPtr<rcCompactHeightfield> compact_;
  RcPtr<rcPolyMesh> polygons_;
  RcPtr<rcPolyMeshDetail> detail_;
};

}  // namespace

// Flattens the geometry into one triangle list, derives the voxel settings and the tile grid,
// builds the tiles on several threads and joins them. An error in one tile fails the whole build,
// while an empty tile is fine as long as another one has polygons.
Result<std::shared_ptr<NavMeshData>> NavMeshData::Build(const NavGeometry& geometry,
                                                        const NavBuildSettings& s) {
  if (auto problem = Validate(s)) return Error{"settings: " + *problem};

  BuildInput in;
  in.geometry = &geometry;
  in.settings = &s;
  // A box adds 8 corners of 3 floats each, hence 24.
  in.verts.reserve(geometry.vertices.size() * 3 + geometry.solids.size() * 24);
  for (const Vec3& v : geometry.vertices) in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  // An incomplete triple at the end is ignored, and a triangle with an index out of range is
  // skipped. The check uses the vertex count from before the boxes are added, so an index cannot
  // land on a box corner by accident.
  for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
    const int a = geometry.indices[i], b = geometry.indices[i + 1], c = geometry.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    in.tris.insert(in.tris.end(), {a, b, c});
  }
  for (const NavBox& box : geometry.solids) AppendBoxTriangles(box, in.verts, in.tris);
  if (in.tris.empty()) return Error{"no walkable geometry"};
  // One NaN or infinity would spoil the bounds, and with them the grid size computed further down.
  for (float f : in.verts) {
    if (!std::isfinite(f)) return Error{"geometry has a non-finite coordinate"};
  }
  const int nverts = static_cast<int>(in.verts.size() / 3);
  const int ntris = static_cast<int>(in.tris.size() / 3);
  in.areas.assign(static_cast<size_t>(ntris), 0);
  in.triBounds.resize(static_cast<size_t>(ntris) * 4);
  for (int i = 0; i < ntris; ++i) {
    float* b = &in.triBounds[static_cast<size_t>(i) * 4];
    b[0] = b[1] = FLT_MAX;
    b[2] = b[3] = -FLT_MAX;
    for (int k = 0; k < 3; ++k) {
      const float* v = &in.verts[static_cast<size_t>(in.tris[static_cast<size_t>(i * 3 + k)]) * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
  }

  rcConfig& cfg = in.base;
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
  // able than the real one. With 0.25 cells, a height of 1.8 becomes 8, a climb of 0.4 becomes 1
  // and a radius of 0.4 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square in cells while Recast wants its area, so 8 becomes 64
  // cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // Raises the area of triangles within the slope limit and leaves the others as they are, so the
  // areas have to be zeroed beforehand.
  rcMarkWalkableTriangles(nullptr, cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(), ntris,
                          in.areas.data());
  rcCalcBounds(in.verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Voxel tops round up to the next cell height, at least one cell above the bottom. Starting the
  // grid just under a cell below the lowest point puts surfaces at whole multiples of the cell height
  // (floors at 0, 0.5, 1...) a hair above their true height instead of a whole cell.
  cfg.bmin[1] -= 0.999f * cfg.ch;
  // Headroom above the highest surface so its spans keep their clearance.
  cfg.bmax[1] += s.agentHeight;
  int gridW = 0, gridH = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);
  cfg.tileSize = s.tileSize > 0 ? s.tileSize : std::max(gridW, gridH);
  in.layout.tileWorldSize = static_cast<float>(cfg.tileSize) * cfg.cs;
  // Taken after the lower bound was moved, so that the mesh origin and the tile bounds start from
  // the same point.
  in.layout.origin = FromDt(cfg.bmin);
  // Rounds up so that a partly filled last tile counts: 130 cells with 64-cell tiles give (130 +
  // 63) / 64 = 3.
  in.tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
  in.tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
  const int jobs = in.tilesX * in.tilesZ;
  // Finds the fewest bits that can number the tiles; 9 tiles need 4 bits. Each extra bit halves
  // the polygons one tile may hold, down to 1024 at the limit of 12.
  in.layout.tileBits = 0;
  while ((1 << in.layout.tileBits) < jobs) ++in.layout.tileBits;
  if (in.layout.tileBits > kMaxTileBits) {
    return Error{fmt::format("the area needs {} tiles, more than {}; raise the tile or cell size", jobs,
                             1 << kMaxTileBits)};
  }

  // Tiles are independent: build them on every core, then join them into one mesh in order.
  std::vector<TileBytes> tiles(static_cast<size_t>(jobs));
  // Hands every tile index to exactly one thread. The result list already has its full size, so
  // threads write to separate entries and need no lock. Tiles are numbered row by row: with 3
  // tiles along x, index 7 is x 1, z 2.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < jobs; i = next++)
      tiles[static_cast<size_t>(i)] = TileBuilder(in, i % in.tilesX, i / in.tilesX).Build();
  };
  // No more threads than tiles. hardware_concurrency may return 0 when the count is unknown, so at
  // least one is used.
  const int threads =
      std::min(jobs, s.buildThreads > 0 ? s.buildThreads
                                        : std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  {
    // Joined on the way out, also when starting a thread fails.
    struct Pool {
      std::vector<std::thread> threads;
      ~Pool() {
        for (std::thread& t : threads) t.join();
      }
    } pool;
    // Counting starts at 1 because the calling thread runs the same work loop below.
    for (int t = 1; t < threads; ++t) {
      try {
        pool.threads.emplace_back(work);
      } catch (const std::system_error&) {
        break;  // no more threads here (a single-threaded browser): this one builds the rest
      }
    }
    work();
  }
  bool any = false;
  // Read after the pool has joined, so the results are complete. The first error in tile order is
  // reported, whichever thread hit it first.
  for (const TileBytes& t : tiles) {
    if (!t.error.empty()) {
      const std::string error = t.error;
      FreeTiles(tiles);
      return Error{error};
    }
    any |= t.data != nullptr;
  }
  if (!any) return Error{"no walkable surface is left after the agent size was applied"};
  return NavMeshAssembly::Join(in.layout, tiles, s);
}

// [SECTION] Bytes

namespace {

// Appends the memory of a value as it is, including padding and the machine's byte order. It
// therefore suits plain data without pointers, and ByteReader has to read the same types in the
// same order.
class ByteWriter {
 public:
  template <typename T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  std::vector<uint8_t> bytes;
};

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <typename T>
  bool Get(T& v) {
    // Compares with what is left instead of adding to pos_, so the test cannot overflow. It holds
    // because pos_ stays at or below size_; Skip does not check that, so callers compare with
    // Remaining first.
    if (size_ - pos_ < sizeof(T)) return false;
    std::memcpy(&v, data_ + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  size_t Remaining() const { return size_ - pos_; }
  const uint8_t* Here() const { return data_ + pos_; }
  void Skip(size_t n) { pos_ += n; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

// Writes the magic, version, settings, layout and tile count, then the size and bytes of each used
// tile, and last a hash over everything before it. Deserialize depends on exactly this order.
std::vector<uint8_t> NavMeshData::Serialize() const {
  const dtNavMesh* mesh = impl_->mesh;
  ByteWriter w;
  w.Put(kBytesMagic);
  w.Put(kBytesVersion);
  w.Put(impl_->settings);
  w.Put(impl_->layout);
  // Counted in a pass of its own because the number precedes the tiles. The mesh has a power of
  // two of slots, so some can be unused and have no header.
  uint32_t count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) count += mesh->getTile(i)->header ? 1 : 0;
  w.Put(count);
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (!tile->header) continue;
    w.Put(static_cast<uint32_t>(tile->dataSize));
    w.bytes.insert(w.bytes.end(), tile->data, tile->data + tile->dataSize);
  }
  NavHasher h;
  h.AddBytes(w.bytes.data(), w.bytes.size());
  w.Put(h.Value());
  return std::move(w.bytes);
}

Result<std::shared_ptr<NavMeshData>> NavMeshData::Deserialize(const std::vector<uint8_t>& bytes) {
  // The magic and version are read before the checksum so that foreign or older data gets a
  // fitting message instead of a checksum mismatch.
  ByteReader head(bytes.data(), bytes.size());
  uint32_t magic = 0, version = 0;
  if (!head.Get(magic) || magic != kBytesMagic) return Error{"not walkable-mesh data"};
  if (!head.Get(version) || version != kBytesVersion)
    return Error{fmt::format("unknown version {}", version)};
  // Needs at least 8 bytes of header and 8 of hash; otherwise the subtraction for `body` would
  // wrap around.
  if (bytes.size() < 2 * sizeof(uint32_t) + sizeof(uint64_t)) return Error{"truncated"};
  const size_t body = bytes.size() - sizeof(uint64_t);
  NavHasher h;
  h.AddBytes(bytes.data(), body);
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body, sizeof(stored));
  if (stored != h.Value()) return Error{"checksum mismatch"};

  // This reader ends where the hash begins, so the hash cannot be read as tile data.
  ByteReader r(bytes.data(), body);
  r.Skip(2 * sizeof(uint32_t));
  NavBuildSettings settings;
  TileLayout layout;
  uint32_t count = 0;
  if (!r.Get(settings) || !r.Get(layout) || !r.Get(count)) return Error{"truncated"};
  // tileBits is checked before it is used as a shift. The count may not exceed the tile slots the
  // mesh will have.
  if (Validate(settings) || layout.tileBits < 0 || layout.tileBits > kMaxTileBits ||
      count > (1u << layout.tileBits)) {
    return Error{"header out of range"};
  }
  std::vector<TileBytes> tiles;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    // The size is checked against the remaining bytes before anything is allocated or copied, and
    // it has to cover the header that Join reads.
    if (!r.Get(size) || size > r.Remaining() || size < sizeof(dtMeshHeader)) {
      FreeTiles(tiles);
      return Error{"truncated"};
    }
    TileBytes t;
    // Allocated with dtAlloc because the mesh, or FreeTiles, gives the bytes back through Detour's
    // allocator.
    t.data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!t.data) {
      FreeTiles(tiles);
      return Error{"out of memory"};
    }
    std::memcpy(t.data, r.Here(), size);
    t.size = static_cast<int>(size);
    r.Skip(size);
    tiles.push_back(t);
  }
  // Leftover bytes mean the count and the data disagree, so the whole input is refused.
  if (r.Remaining() != 0) {
    FreeTiles(tiles);
    return Error{"trailing bytes"};
  }
  return NavMeshAssembly::Join(layout, tiles, settings);
}

// [SECTION] Queries

namespace {

/// Keeps the polygon point truly nearest to a query point among those the search box touches.
class NearestCollector : public dtPolyQuery {
 public:
  NearestCollector(const dtNavMeshQuery& query, const Vec3& point) : query_(query), point_(point) {}
  // Detour hands the polygons over in batches and may call this several times for one query, so
  // the best result is kept in members. On equal distances the first polygon wins.
  void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      bool over = false;
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], ToDt(point_), closest, &over))) continue;
      const float d2 = dtVdistSqr(closest, ToDt(point_));
      if (d2 < bestSq) {
        bestSq = d2;
        best = refs[i];
        bestPoint = FromDt(closest);
      }
    }
  }
  float bestSq = FLT_MAX;
  // 0 is Detour's null reference and means nothing was found.
  dtPolyRef best = 0;
  Vec3 bestPoint{0.0f};

 private:
  const dtNavMeshQuery& query_;
  Vec3 point_;
};

}  // namespace

std::optional<NavPoint> NavMeshData::Impl::Nearest(const Vec3& point, float maxDistance) const {
  // A NaN distance fails the >= test and is refused along with negative ones.
  if (!(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
    return std::nullopt;
  }
  // Keeps the search box finite even when the caller passes an infinite distance.
  const float extent = std::min(maxDistance, 1e6f);
  const float half[3] = {extent, extent, extent};
  NearestCollector collector(*query, point);
  query->queryPolygons(ToDt(point), half, &filter, &collector);
  // The box reaches further at its corners than the distance allows: with a distance of 1, a point
  // 1.7 away can still touch it. This test turns the box back into a sphere.
  if (!collector.best || collector.bestSq > maxDistance * maxDistance) return std::nullopt;
  return NavPoint{collector.best, collector.bestPoint, std::sqrt(collector.bestSq)};
}

const NavBuildSettings& NavMeshData::Settings() const {
  return impl_->settings;
}

namespace {
template <typename F>
void ForEachTile(const dtNavMesh& mesh, F fn) {
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) fn(*tile);
  }
}
}  // namespace

// Builds a running sum of polygon areas, with areaPolys holding the reference for each sum. Areas
// 2, 5 and 3 are stored as 2, 7 and 10, which lets RandomPoint find a polygon by binary search.
// The two lists must keep the same length and order.
void NavMeshData::Impl::IndexAreas() {
  areaTotals.clear();
  areaPolys.clear();
  float total = 0;
  ForEachTile(*mesh, [&](const dtMeshTile& tile) {
    const dtPolyRef base = mesh->getPolyRefBase(&tile);
    for (int i = 0; i < tile.header->polyCount; ++i) {
      const dtPoly& poly = tile.polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND || (poly.flags & filter.getIncludeFlags()) == 0) continue;
      float area = 0;
      const float* v0 = &tile.verts[poly.verts[0] * 3];
      for (int k = 2; k < poly.vertCount; ++k) {
        // dtTriArea2D gives twice the area seen from above, with a sign. The factor does no harm
        // because RandomPoint uses just the proportions.
        area += dtTriArea2D(v0, &tile.verts[poly.verts[k - 1] * 3], &tile.verts[poly.verts[k] * 3]);
      }
      total += std::fabs(area);
      areaTotals.push_back(total);
      // The polygon index fills the low bits of a reference, so it can be or-ed onto the tile's
      // base.
      areaPolys.push_back(base | static_cast<dtPolyRef>(i));
    }
  });
}

Bounds NavMeshData::GetBounds() const {
  Bounds b;
  bool first = true;
  ForEachTile(*impl_->mesh, [&](const dtMeshTile& tile) {
    const Bounds t = Bounds::FromMinMax(FromDt(tile.header->bmin), FromDt(tile.header->bmax));
    // The first tile replaces the default bounds instead of growing them, as the default box would
    // otherwise become part of the result.
    if (first)
      b = t;
    else
      b.Encapsulate(t);
    first = false;
  });
  return b;
}

int NavMeshData::PolygonCount() const {
  int n = 0;
  ForEachTile(*impl_->mesh, [&](const dtMeshTile& tile) { n += tile.header->polyCount; });
  return n;
}

std::optional<NavMeshHit> NavMeshData::SamplePosition(const Vec3& point, float maxDistance) const {
  const auto p = impl_->Nearest(point, maxDistance);
  if (!p) return std::nullopt;
  return NavMeshHit{p->position, p->distance};
}

std::optional<Vec3> NavMeshData::RandomPoint(Random& random) const {
  const Impl& m = *impl_;
  if (m.areaTotals.empty() || !(m.areaTotals.back() > 0)) return std::nullopt;
  // A polygon by area, a triangle of its fan by area, then a uniform point in the triangle.
  const float pick = random.Value() * m.areaTotals.back();
  // Picks the first running sum not below `pick`: with sums 2, 7 and 10, a pick of 6 gives index
  // 1. The min keeps the index valid if rounding puts the pick past the last sum.
  const size_t index =
      std::min(static_cast<size_t>(std::lower_bound(m.areaTotals.begin(), m.areaTotals.end(), pick) -
                                   m.areaTotals.begin()),
               m.areaTotals.size() - 1);
  const dtPolyRef ref = m.areaPolys[index];
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // This lookup skips validation of the reference, which is fine for references that IndexAreas
  // took from this same mesh.
  m.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  const float* v0 = &tile->verts[poly->verts[0] * 3];
  float fan = 0;
  for (int k = 2; k < poly->vertCount; ++k) {
    fan += std::fabs(dtTriArea2D(v0, &tile->verts[poly->verts[k - 1] * 3], &tile->verts[poly->verts[k] * 3]));
  }
  float at = random.Value() * fan;
  int k = 2;
  // Stops before the last triangle, which takes whatever remains, so rounding cannot run past the
  // fan. With weights 3 and 1, a value of 3.5 passes the first with 0.5 left and lands in the
  // second.
  for (; k < poly->vertCount - 1; ++k) {
    const float a =
        std::fabs(dtTriArea2D(v0, &tile->verts[poly->verts[k - 1] * 3], &tile->verts[poly->verts[k] * 3]));
    if (at <= a) break;
    at -= a;
  }
  const Vec3 a = FromDt(v0);
  const Vec3 b = FromDt(&tile->verts[poly->verts[k - 1] * 3]);
  const Vec3 c = FromDt(&tile->verts[poly->verts[k] * 3]);
  // The square root spreads the points evenly. The half-size triangle next to corner a holds a
  // quarter of the area, and r is below 0.5 for just a quarter of the draws; without the root,
  // half the points would fall there.
  const float r = std::sqrt(random.Value());
  const float t = random.Value();
  Vec3 p = a * (1 - r) + b * (r * (1 - t)) + c * (r * t);
  float h = p.y;
  // The polygon is a flat approximation, so the height is read from the detail mesh; if that
  // fails, the interpolated height stays.
  if (dtStatusSucceed(m.query->getPolyHeight(ref, ToDt(p), &h))) p.y = h;
  return p;
}

std::optional<Vec3> NavMeshData::RandomPointInCircle(const Vec3& center, float radius, Random& random) const {
  if (!(radius >= 0)) return std::nullopt;
  const auto start = impl_->Nearest(center, kNavSnapDistance);
  if (!start) return std::nullopt;
  // Uniform over the walkable part of the disc: draw in the disc, snap to the surface, keep a point
  // that stays inside the disc and is reachable from the centre.
  const float snap = std::max(impl_->settings.agentHeight, 0.5f);
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  for (int attempt = 0; attempt < kCircleAttempts; ++attempt) {
    const Vec2 d = random.InsideUnitCircle() * radius;
    const auto p = impl_->Nearest(start->position + Vec3{d.x, 0.0f, d.y}, snap);
    if (!p) continue;
    const Vec2 off{p->position.x - start->position.x, p->position.z - start->position.z};
    // Snapping can push a point over the rim. The distance is measured on the ground plane, so a
    // slope does not shrink the disc.
    if (glm::length(off) > radius) continue;
    int npolys = 0;
    impl_->query->findPath(start->ref, p->ref, ToDt(start->position), ToDt(p->position), &impl_->filter,
                           polys.data(), &npolys, kMaxPathPolys);
    // findPath also succeeds with a route that stops short, so the last polygon has to be the
    // target's for the point to count as reachable.
    if (npolys > 0 && polys[static_cast<size_t>(npolys - 1)] == p->ref) return p->position;
  }
  // If no draw qualifies, as on a tiny island of mesh, the snapped centre is returned.
  return start->position;
}

// Snaps both ends to the mesh, searches the polygons between them and pulls the route tight into
// corners. When an end is off the mesh or a search fails, the path comes back without corners.
NavPath NavMeshData::CalculatePath(const Vec3& from, const Vec3& to) const {
  NavPath path;
  const auto start = impl_->Nearest(from, kNavSnapDistance);
  const auto end = impl_->Nearest(to, kNavSnapDistance);
  if (!start || !end) return path;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int npolys = 0;
  const dtStatus st = impl_->query->findPath(start->ref, end->ref, ToDt(start->position), ToDt(end->position),
                                             &impl_->filter, polys.data(), &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return path;
  Vec3 goal = end->position;
  // A goal that cannot be reached still yields a route to the polygon closest to it, so a
  // different last polygon marks the path as partial. The goal then moves to the nearest point on
  // that polygon.
  const bool partial = polys[static_cast<size_t>(npolys - 1)] != end->ref;
  if (partial) {
    float closest[3];
    if (dtStatusFailed(impl_->query->closestPointOnPoly(polys[static_cast<size_t>(npolys - 1)], ToDt(goal),
                                                        closest, nullptr))) {
      return path;
    }
    goal = FromDt(closest);
  }
  std::vector<float> straight(static_cast<size_t>(kMaxPathPolys) * 3);
  int ncorners = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(ToDt(start->position), ToDt(goal), polys.data(), npolys,
                                                    straight.data(), nullptr, nullptr, &ncorners,
                                                    kMaxPathPolys))) {
    return path;
  }
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromDt(&straight[static_cast<size_t>(i) * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

// Returns the point where the straight walk is stopped, or nothing when the way is clear. A start
// off the mesh counts as blocked at once and gives `from` back.
std::optional<Vec3> NavMeshData::Raycast(const Vec3& from, const Vec3& to) const {
  const auto start = impl_->Nearest(from, kNavSnapDistance);
  if (!start) return from;
  float t = 0;
  float normal[3];
  dtPolyRef visited[64];
  int nvisited = 0;
  if (dtStatusFailed(impl_->query->raycast(start->ref, ToDt(start->position), ToDt(to), &impl_->filter, &t,
                                           normal, visited, &nvisited, 64))) {
    return start->position;
  }
  // Detour sets t to a huge value when no wall is hit, and otherwise to the fraction of the way
  // covered. A walk from x 0 to x 10 with t 0.4 stops at x 4.
  if (t >= 1.0f) return std::nullopt;
  return start->position + (to - start->position) * t;
}

}  // namespace eng
