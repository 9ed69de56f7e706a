// MeshBuilder: assembles low-poly meshes in code from triangles, quads and rounded primitive shapes.
//
// Shapes are flat-shaded by default (each facet keeps its own normal), which gives the faceted toy look;
// SetSmooth(true) uses the shape's own normals instead. Every shape goes through the current transform
// and takes the current vertex colour.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/render/mesh.h"
#include "eng/render/rect.h"

namespace eng {

/// Texture rectangles of a box's six faces, in the order +X, -X, +Y, -Y, +Z, -Z. Each face maps its
/// rectangle with v = 0 at the face's top (towards +Y; for the top and bottom faces towards +Z).
struct BoxUv {
  std::array<Rect, 6> faces{Rect::Unit(), Rect::Unit(), Rect::Unit(),
                            Rect::Unit(), Rect::Unit(), Rect::Unit()};
  static BoxUv All(const Rect& r) { return {{r, r, r, r, r, r}}; }
};

class MeshBuilder {
 public:
  /// Vertex colour of what follows.
  MeshBuilder& SetColor(const Color& color);
  /// Placement of what follows (normals follow its inverse transpose).
  MeshBuilder& SetTransform(const Mat4& transform);
  MeshBuilder& ResetTransform() { return SetTransform(Mat4(1.0f)); }
  const Mat4& Transform() const { return transform_; }
  /// Flat (false, default) or smooth normals for the curved shapes that follow.
  MeshBuilder& SetSmooth(bool smooth);
  /// Starts the next sub-mesh (material slot) for what follows.
  MeshBuilder& NextSubMesh();

  // [SECTION] Raw geometry
  /// One triangle; the front is the side from which a, b, c run clockwise.
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0},
                   Vec2 uvC = {1, 1});
  /// A quad with corners a (top-left), b (top-right), c (bottom-right), d (bottom-left) as seen from its
  /// front; `uv` is mapped with v = 0 along a-b.
  void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Rect& uv = Rect::Unit());
  /// Copies every triangle of `mesh` (all sub-meshes into the current one), tinted by the current colour.
  void AddMesh(const Mesh& mesh);

  // [SECTION] Shapes (sizes in metres, centred on `center`, upright along +Y)
  void AddBox(const Vec3& center, const Vec3& size, const BoxUv& uv = {});
  /// A box with rounded edges of `radius` (clamped to half the smallest side) and `segments` facets
  /// across each rounded edge: 1 is a single chamfer, even counts round more finely (odd counts above 1
  /// round down to even).
  void AddRoundedBox(const Vec3& center, const Vec3& size, float radius, int segments = 2,
                     const BoxUv& uv = {});
  void AddSphere(const Vec3& center, float radius, int segments = 12, int rings = 8);
  /// An ellipsoid filling a box of `size`.
  void AddEllipsoid(const Vec3& center, const Vec3& size, int segments = 12, int rings = 8);
  /// Total height `height` (at least 2 * radius) along +Y.
  void AddCapsule(const Vec3& center, float radius, float height, int segments = 12, int capRings = 3);
  /// A tapered cylinder: bottom radius, top radius (0 makes a cone), with or without end caps.
  void AddFrustum(const Vec3& center, float bottomRadius, float topRadius, float height, int segments = 12,
                  bool caps = true);
  void AddCylinder(const Vec3& center, float radius, float height, int segments = 12, bool caps = true) {
    AddFrustum(center, radius, radius, height, segments, caps);
  }
  void AddCone(const Vec3& center, float radius, float height, int segments = 12) {
    AddFrustum(center, radius, 0.0f, height, segments, true);
  }
  /// A ring lying in the XZ plane.
  void AddTorus(const Vec3& center, float majorRadius, float minorRadius, int segments = 16, int sides = 8);
  /// An upward-facing rectangle in the XZ plane, `size` along X and Z.
  void AddPlane(const Vec3& center, Vec2 size, const Rect& uv = Rect::Unit());
  /// An upward-facing disc in the XZ plane.
  void AddDisc(const Vec3& center, float radius, int segments = 16);

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  /// The mesh so far (the builder keeps its contents).
  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  // A box with one flat bevel on every edge and a triangle on every corner.
  void AddChamfer(const Vec3& center, const Vec3& half, float bevel, const BoxUv& uv);
  // One triangle with per-corner normals (replaced by the facet normal when flat).
  void Tri(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb, const Vec3& nc,
           Vec2 ua, Vec2 ub, Vec2 uc);
  // A grid of points on a sphere-like surface given by fn(u, v) -> {position, normal}.
  template <typename Fn>
  void Surface(int columns, int rows, Fn fn);

  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Mat4 transform_{1.0f};
  Mat3 normalMatrix_{1.0f};
  uint32_t color_ = 0xFFFFFFFFu;
  bool smooth_ = false;
};

}  // namespace eng
