// MeshBuilder: triangles with facet or shape normals, and the rounded primitive shapes.
#include "eng/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "eng/render/canvas2d.h"

namespace eng {
namespace {

// Builds triangle meshes from simple shapes and from other meshes. Shape methods work out
// positions, normals and texture coordinates, and all of them end in Tri, which applies the
// current transform, color and smoothing, drops slivers, orders the corners and appends three new
// vertices. Those settings affect only triangles added later, so set them before the shape.
// NextSubMesh splits the index list into ranges, and Build closes the last range, merges identical
// vertices and hands the result to Mesh::Create.
struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Left unnormalized on purpose: the length is twice the triangle's area, which Tri uses to find
// degenerate triangles and then to normalize.
Vec3 FacetNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  return Cross(b - a, c - a);
}

// One face of a box: its outward normal and the axes that run right and up across it seen from outside.
struct BoxFace {
  int normalAxis;
  float sign;
  Vec3 normal, right, up;
};
// The order matters: the face for an axis is at axis * 2, plus 1 for the negative side, so -y is
// 3. AddChamfer computes indices this way, and BoxUv::faces is read in the same order.
constexpr BoxFace kBoxFaces[6] = {
    {0, 1, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {0, -1, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {1, 1, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {1, -1, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {2, 1, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {2, -1, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// Expects a unit vector along an axis and ignores its sign: (0, 0, -1) gives 2.
int AxisOf(const Vec3& v) {
  return std::abs(v.x) > 0.5f ? 0 : std::abs(v.y) > 0.5f ? 1 : 2;
}

// Grid lines across one side of a rounded box: the flat middle plus `segments` facets on each rounded
// end, spaced so the facets cover equal angles.
std::vector<float> RoundedLines(float half, float radius, int segments) {
  std::vector<float> lines;
  // With half 1, radius 0.25 and 2 segments, inner is 0.75 and the lines are -1, -0.854, -0.75,
  // 0.75, 0.854 and 1. The outermost ones land on the box side because tan of 45 degrees is 1.
  const float inner = half - radius;
  for (int k = segments; k >= 1 && radius > 0; --k) {
    // A grid point lies one radius out from the inner box along the face normal, so a sideways
    // step of radius * tan(angle) tilts its direction by that angle. Each face covers 45 degrees
    // and its neighbour the rest of the edge.
    lines.push_back(-inner -
                    radius * std::tan(0.25f * kPi * static_cast<float>(k) / static_cast<float>(segments)));
  }
  lines.push_back(-inner);
  // When the radius takes up the whole half size, both inner lines fall on 0 and one is enough; a
  // second would add a strip of no width.
  if (inner > 1e-6f) lines.push_back(inner);
  for (int k = 1; k <= segments && radius > 0; ++k) {
    lines.push_back(inner +
                    radius * std::tan(0.25f * kPi * static_cast<float>(k) / static_cast<float>(segments)));
  }
  return lines;
}

}  // namespace

MeshBuilder& MeshBuilder::SetColor(const Color& color) {
  color_ = PackColor(color);
  return *this;
}

MeshBuilder& MeshBuilder::SetTransform(const Mat4& transform) {
  transform_ = transform;
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. The 3x3
  // part must be invertible, so a scale of 0 on an axis does not work here.
  normalMatrix_ = glm::transpose(glm::inverse(Mat3(transform)));
  return *this;
}

MeshBuilder& MeshBuilder::SetSmooth(bool smooth) {
  smooth_ = smooth;
  return *this;
}

MeshBuilder& MeshBuilder::NextSubMesh() {
  // The first call turns everything added so far into sub-mesh 0. With 12 indices present it
  // stores {0, 12} and opens {12, 0}; a second call at 30 indices sets that count to 18 and opens
  // {30, 0}.
  const uint32_t at = static_cast<uint32_t>(indices_.size());
  if (subMeshes_.empty())
    subMeshes_.push_back({0, at});
  else
    subMeshes_.back().indexCount = at - subMeshes_.back().firstIndex;
  subMeshes_.push_back({at, 0});
  return *this;
}

void MeshBuilder::Tri(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb,
                      const Vec3& nc, Vec2 ua, Vec2 ub, Vec2 uc) {
  Vec3 p[3] = {Vec3(transform_ * Vec4(a, 1)), Vec3(transform_ * Vec4(b, 1)), Vec3(transform_ * Vec4(c, 1))};
  Vec3 n[3] = {normalMatrix_ * na, normalMatrix_ * nb, normalMatrix_ * nc};
  Vec2 u[3] = {ua, ub, uc};
  Vec3 facet = FacetNormal(p[0], p[1], p[2]);
  const float area = Length(facet);
  // Measured after the transform, so scale counts: a right triangle with legs of 1e-6 gives 1e-12
  // and is dropped. Returning here also keeps the division by area below away from zero.
  if (area < 1e-10f) return;  // degenerate (poles, zero-width strips)
  // Keep the front on the side the shape's normals point to.
  if (Dot(facet, n[0] + n[1] + n[2]) < 0) {
    // Position, normal and texture coordinate move together so each corner keeps its own data.
    // Swapping two corners reverses the facet, hence the sign change.
    std::swap(p[1], p[2]);
    std::swap(n[1], n[2]);
    std::swap(u[1], u[2]);
    facet = -facet;
  }
  facet /= area;
  for (int i = 0; i < 3; ++i) {
    // Corners are never shared at this stage, so a kept triangle adds exactly three vertices.
    // Build does the merging.
    indices_.push_back(static_cast<uint32_t>(vertices_.size()));
    vertices_.push_back({p[i], smooth_ ? Normalized(n[i]) : facet, u[i], color_});
  }
}

void MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
  // The winding decides the front; under a mirroring transform the front stays on the mirrored side.
  const Vec3 n = FacetNormal(a, b, c);
  const bool smooth = smooth_;
  // Smoothing is turned off for this one triangle, so n only decides which side is the front, and
  // the stored normal is that of the transformed triangle.
  smooth_ = false;
  Tri(a, b, c, n, n, n, uvA, uvB, uvC);
  smooth_ = smooth;
}

// Corners go around the edge, and the quad is split along a to c. The minimum of uv lands on a and
// the maximum on c. Each half gets its own facet normal, so a quad that is not flat shows a
// crease.
void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Rect& uv) {
  const Vec2 ua = uv.Min(), ub{uv.x + uv.width, uv.y}, uc = uv.Max(), ud{uv.x, uv.y + uv.height};
  AddTriangle(a, b, c, ua, ub, uc);
  AddTriangle(a, c, d, ua, uc, ud);
}

void MeshBuilder::AddMesh(const Mesh& mesh) {
  // Unpacks the current color, lowest byte first, so it can be multiplied with the colors of the
  // source.
  const Color tint{
      static_cast<float>(color_ & 0xFF) / 255.0f, static_cast<float>((color_ >> 8) & 0xFF) / 255.0f,
      static_cast<float>((color_ >> 16) & 0xFF) / 255.0f, static_cast<float>(color_ >> 24) / 255.0f};
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  const bool smooth = smooth_;
  smooth_ = true;  // keep the source's own normals
  // The source's sub-mesh ranges are not read: all its triangles join the range open in this
  // builder. The indices need no range check, since Mesh::SetData rejects any that point past the
  // vertices.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const MeshVertex& a = v[idx[i]];
    const MeshVertex& b = v[idx[i + 1]];
    const MeshVertex& c = v[idx[i + 2]];
    const size_t first = vertices_.size();
    Tri(a.position, b.position, c.position, a.normal, b.normal, c.normal, a.uv, b.uv, c.uv);
    const MeshVertex* src[3] = {&a, &b, &c};
    // If Tri dropped the triangle, no vertices were added and this loop does not run.
    for (size_t k = first; k < vertices_.size(); ++k) {
      const uint32_t sc = src[k - first]->color;
      const Color s{static_cast<float>(sc & 0xFF) / 255.0f, static_cast<float>((sc >> 8) & 0xFF) / 255.0f,
                    static_cast<float>((sc >> 16) & 0xFF) / 255.0f, static_cast<float>(sc >> 24) / 255.0f};
      vertices_[k].color = PackColor(s * tint);
    }
  }
  smooth_ = smooth;
}

// Samples a grid of (columns + 1) by (rows + 1) points and makes two triangles per cell.
// Neighbouring cells call fn again for their common points, so fn must return the same result for
// the same i and j or cracks appear. Its direction of travel is free, because Tri orders the
// corners by the normals.
template <typename Fn>
void MeshBuilder::Surface(int columns, int rows, Fn fn) {
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const SurfacePoint a = fn(i, j), b = fn(i + 1, j), c = fn(i + 1, j + 1), d = fn(i, j + 1);
      Tri(a.position, b.position, c.position, a.normal, b.normal, c.normal, a.uv, b.uv, c.uv);
      Tri(a.position, c.position, d.position, a.normal, c.normal, d.normal, a.uv, c.uv, d.uv);
    }
  }
}

void MeshBuilder::AddChamfer(const Vec3& center, const Vec3& half, float bevel, const BoxUv& uv) {
  const Vec3 inner = half - Vec3(bevel);
  // A point of the box surface from the signs of its three axes: 0 = the flat middle of that axis.
  const auto corner = [&](const Vec3& at) { return center + at; };
  // Texture coordinates of a surface point, mapped on the face whose axis it leans to most.
  const auto uvOf = [&](const Vec3& p, int f) {
    const BoxFace& face = kBoxFaces[f];
    const int ra = AxisOf(face.right), ua = AxisOf(face.up);
    const Rect& r = uv.faces[static_cast<size_t>(f)];
    // Maps -half to 0 and +half to 1 along the face's right direction. With half 1 and bevel 0.25
    // the flat part ends at 0.75, which gives 0.875, and the bevel uses the rest. The caller keeps
    // half above zero for this division.
    const float su = (p[ra] * face.right[ra] / half[ra]) * 0.5f + 0.5f;
    // Runs the other way, so the top of the face gets the rectangle's smallest y.
    const float tv = 0.5f - (p[ua] * face.up[ua] / half[ua]) * 0.5f;
    return Vec2(r.x + su * r.width, r.y + tv * r.height);
  };
  const auto tri = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& out, int f) {
    // All three corners share one normal, so faces and bevels look flat even with smoothing on. It
    // need not have unit length, since Tri normalizes what it stores.
    Tri(corner(a), corner(b), corner(c), out, out, out, uvOf(a, f), uvOf(b, f), uvOf(c, f));
  };
  for (int f = 0; f < 6; ++f) {
    const BoxFace& face = kBoxFaces[f];
    const int ra = AxisOf(face.right), ua = AxisOf(face.up);
    const auto at = [&](float s, float t) {
      Vec3 p(0.0f);
      p[face.normalAxis] = face.sign * half[face.normalAxis];
      p[ra] = s * inner[ra];
      p[ua] = t * inner[ua];
      return p;
    };
    tri(at(-1, -1), at(1, -1), at(1, 1), face.normal, f);
    tri(at(-1, -1), at(1, 1), at(-1, 1), face.normal, f);
  }
  // Bevels along the twelve edges and triangles on the eight corners.
  for (int axis = 0; axis < 3; ++axis) {
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (float sa : {-1.0f, 1.0f}) {
      for (float sb : {-1.0f, 1.0f}) {
        Vec3 p0(0.0f), p1(0.0f), q0(0.0f), q1(0.0f), out(0.0f);
        p0[axis] = -inner[axis], p1[axis] = inner[axis], q0[axis] = -inner[axis], q1[axis] = inner[axis];
        // The p line is the border of the flat face on axis a and the q line that of the face on
        // axis b; the strip between them is the bevel.
        p0[a] = p1[a] = sa * half[a];
        p0[b] = p1[b] = sb * inner[b];
        q0[a] = q1[a] = sa * inner[a];
        q0[b] = q1[b] = sb * half[b];
        out[a] = sa;
        out[b] = sb;
        // Textures the bevel from the face on axis a. For axis 0 and sa = -1, a is 1 and the index
        // is 3, the -y face.
        const int f = a * 2 + (sa > 0 ? 0 : 1);
        tri(p0, p1, q1, out, f);
        tri(p0, q1, q0, out, f);
      }
    }
  }
  for (int i = 0; i < 8; ++i) {
    // The low three bits of i choose the signs: 5 gives (+, -, +).
    const Vec3 s(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    const Vec3 x(s.x * half.x, s.y * inner.y, s.z * inner.z);
    const Vec3 y(s.x * inner.x, s.y * half.y, s.z * inner.z);
    const Vec3 z(s.x * inner.x, s.y * inner.y, s.z * half.z);
    // Joins the nearest corners of the three flat faces, textured from the top face (2) or the
    // bottom face (3).
    tri(x, y, z, s, s.y > 0 ? 2 : 3);
  }
}

void MeshBuilder::AddRoundedBox(const Vec3& center, const Vec3& size, float radius, int segments,
                                const BoxUv& uv) {
  // A size of zero or less becomes a thin slab 0.0002 thick, because the texture mapping divides
  // by half.
  const Vec3 half = glm::max(size * 0.5f, Vec3(1e-4f));
  // A radius beyond the smallest half size would make the inner box negative. At the limit a cube
  // becomes a sphere.
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::clamp(segments, 1, 16);
  if (segments == 1 && radius > 0) return AddChamfer(center, half, radius, uv);
  // Each face rounds its half of an edge, so the faces share the edge's facets between them.
  segments = radius > 0 ? segments / 2 : 1;
  const Vec3 inner = half - Vec3(radius);
  for (int f = 0; f < 6; ++f) {
    const BoxFace& face = kBoxFaces[f];
    const int ra = AxisOf(face.right), ua = AxisOf(face.up);
    const std::vector<float> sLines = RoundedLines(half[ra], radius, segments);
    const std::vector<float> tLines = RoundedLines(half[ua], radius, segments);
    const Rect& r = uv.faces[static_cast<size_t>(f)];
    const float sDir = face.right[ra], tDir = face.up[ua];
    const auto point = [&](int i, int j) {
      // Grid lines run along +axis; walk them so that i goes right and j goes down on the face.
      const float s = sLines[static_cast<size_t>(sDir > 0 ? i : static_cast<int>(sLines.size()) - 1 - i)];
      const float t = tLines[static_cast<size_t>(tDir > 0 ? static_cast<int>(tLines.size()) - 1 - j : j)];
      Vec3 p(0.0f);
      p[face.normalAxis] = face.sign * half[face.normalAxis];
      p[ra] = s;
      p[ua] = t;
      // The nearest point of the inner box is the center of rounding. With half 1 and radius 0.25,
      // the +x grid point (1, 1, 0) has core (0.75, 0.75, 0) and direction (0.707, 0.707, 0), so
      // it moves to about (0.927, 0.927, 0). Points in the flat middle stay on the face.
      const Vec3 core = glm::clamp(p, -inner, inner);
      const Vec3 out = p - core;
      // With radius 0 the offset is zero and cannot be normalized, so the face normal is used.
      const Vec3 n = LengthSq(out) > 1e-12f ? Normalized(out) : face.normal;
      const Vec3 pos = radius > 0 ? core + n * radius : p;
      // Uses the flat grid position, not the rounded one, so the outer lines meet the edges of the
      // texture rectangle exactly.
      const float su = (s * sDir / half[ra]) * 0.5f + 0.5f;
      const float tv = 0.5f - (t * tDir / half[ua]) * 0.5f;
      return SurfacePoint{
          center + pos, radius > 0 ? n : face.normal, {r.x + su * r.width, r.y + tv * r.height}};
    };
    Surface(static_cast<int>(sLines.size()) - 1, static_cast<int>(tLines.size()) - 1, point);
  }
}

void MeshBuilder::AddBox(const Vec3& center, const Vec3& size, const BoxUv& uv) {
  // Radius 0 bypasses the chamfer branch and leaves two lines per direction, so each face is one
  // cell of two triangles.
  AddRoundedBox(center, size, 0.0f, 1, uv);
}

void MeshBuilder::AddEllipsoid(const Vec3& center, const Vec3& size, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  const Vec3 half = size * 0.5f;
  Surface(segments, rings, [&](int i, int j) {
    // Row 0 is the +y pole and the last row the -y pole. One triangle of each cell there
    // collapses, and Tri drops it.
    const float theta = kPi * static_cast<float>(j) / static_cast<float>(rings);
    // The last column repeats the first after a full turn but has u = 1, so the texture does not
    // run backwards across the closing strip.
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    // Dividing by the half sizes gives the true normal of a stretched sphere: for half (2, 1, 1),
    // a diagonal unit point in x and y leans towards y. The floor avoids dividing by zero on a
    // flat axis.
    return SurfacePoint{center + unit * half,
                        Normalized(unit / glm::max(half, Vec3(1e-6f))),
                        {static_cast<float>(i) / static_cast<float>(segments),
                         static_cast<float>(j) / static_cast<float>(rings)}};
  });
}

void MeshBuilder::AddSphere(const Vec3& center, float radius, int segments, int rings) {
  AddEllipsoid(center, Vec3(radius * 2.0f), segments, rings);
}

void MeshBuilder::AddCapsule(const Vec3& center, float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // Height includes both caps: height 2 and radius 0.5 give 0.5, so the ends reach 1 above and
  // below the center. A height under two radii gives 0 and the shape is a sphere.
  const float hc = std::max(0.0f, height * 0.5f - radius);
  // Each cap has capRings rows and the straight side has one. With 4 cap rings, points 0 to 4 form
  // the upper cap and 5 to 9 the lower.
  const int rows = 2 * capRings + 1;
  Surface(segments, rows, [&](int i, int j) {
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float theta = 0, y = 0;
    if (j <= capRings) {
      theta = 0.5f * kPi * static_cast<float>(j) / static_cast<float>(capRings);
      y = hc;
    } else {
      // The first lower row repeats the equator angle at -hc, which makes the straight side. If hc
      // is 0 that strip has no area and Tri drops it.
      theta = 0.5f * kPi + 0.5f * kPi * static_cast<float>(j - capRings - 1) / static_cast<float>(capRings);
      y = -hc;
    }
    const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    return SurfacePoint{center + Vec3(0, y, 0) + n * radius,
                        n,
                        {static_cast<float>(i) / static_cast<float>(segments),
                         static_cast<float>(j) / static_cast<float>(rows)}};
  });
}

void MeshBuilder::AddFrustum(const Vec3& center, float bottomRadius, float topRadius, float height,
                             int segments, bool caps) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Surface(segments, 1, [&](int i, int j) {
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float r = j == 0 ? topRadius : bottomRadius;
    const Vec3 dir(std::cos(phi), 0, std::sin(phi));
    // Tilts the normal by the slope of the side: bottom radius 1, top radius 0 and height 1 give
    // equal outward and upward parts, 45 degrees. Equal radii give a level normal.
    const Vec3 n = Normalized(dir * height + Vec3(0, bottomRadius - topRadius, 0));
    return SurfacePoint{center + dir * r + Vec3(0, j == 0 ? h : -h, 0),
                        n,
                        {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j)}};
  });
  if (!caps) return;
  for (int side = 0; side < 2; ++side) {
    const float r = side == 0 ? topRadius : bottomRadius;
    // A cone's tip has no cap to draw.
    if (r <= 0) continue;
    const float y = side == 0 ? h : -h;
    const Vec3 n(0, side == 0 ? 1.0f : -1.0f, 0);
    for (int i = 0; i < segments; ++i) {
      const float p0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float p1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
      const Vec3 a = center + Vec3(0, y, 0);
      const Vec3 b = center + Vec3(std::cos(p0) * r, y, std::sin(p0) * r);
      const Vec3 c = center + Vec3(std::cos(p1) * r, y, std::sin(p1) * r);
      // Caps use their own vertices with a straight normal, which keeps the rim a hard edge beside
      // the smooth side. The texture is a circle centered on (0.5, 0.5).
      Tri(a, b, c, n, n, n, {0.5f, 0.5f}, {0.5f + 0.5f * std::cos(p0), 0.5f - 0.5f * std::sin(p0)},
          {0.5f + 0.5f * std::cos(p1), 0.5f - 0.5f * std::sin(p1)});
    }
  }
}

void MeshBuilder::AddTorus(const Vec3& center, float majorRadius, float minorRadius, int segments,
                           int sides) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  Surface(segments, sides, [&](int i, int j) {
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
    const Vec3 ring(std::cos(phi), 0, std::sin(phi));
    // The ring direction is level and at right angles to y, so this sum already has unit length.
    // At theta 0 it points away from the hole, at half a turn into it.
    const Vec3 n = ring * std::cos(theta) + Vec3(0, std::sin(theta), 0);
    return SurfacePoint{center + ring * majorRadius + n * minorRadius,
                        n,
                        {static_cast<float>(i) / static_cast<float>(segments),
                         static_cast<float>(j) / static_cast<float>(sides)}};
  });
}

void MeshBuilder::AddPlane(const Vec3& center, Vec2 size, const Rect& uv) {
  const float x = size.x * 0.5f, z = size.y * 0.5f;
  // The order of the corners makes the plane face +y for positive sizes. size.y runs along z, and
  // the uv minimum sits at the -x, +z corner.
  AddQuad(center + Vec3(-x, 0, z), center + Vec3(x, 0, z), center + Vec3(x, 0, -z), center + Vec3(-x, 0, -z),
          uv);
}

void MeshBuilder::AddDisc(const Vec3& center, float radius, int segments) {
  segments = std::max(3, segments);
  const Vec3 n(0, 1, 0);
  for (int i = 0; i < segments; ++i) {
    const float p0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float p1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    // Passing the upward normal lets Tri pick the winding, whichever way the angle runs.
    Tri(center, center + Vec3(std::cos(p0) * radius, 0, std::sin(p0) * radius),
        center + Vec3(std::cos(p1) * radius, 0, std::sin(p1) * radius), n, n, n, {0.5f, 0.5f},
        {0.5f + 0.5f * std::cos(p0), 0.5f - 0.5f * std::sin(p0)},
        {0.5f + 0.5f * std::cos(p1), 0.5f - 0.5f * std::sin(p1)});
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  // Works on a copy because the last range is still open. The builder stays as it was, so more
  // shapes can be added and Build called again.
  std::vector<SubMesh> subs = subMeshes_;
  if (!subs.empty()) subs.back().indexCount = static_cast<uint32_t>(indices_.size()) - subs.back().firstIndex;
  // Corners that agree in every value are stored once (the two triangles of a flat quad share two),
  // so the GPU shades fewer vertices.
  struct Key {
    const MeshVertex* v;
    // Compares raw bytes, matching the hash below. Values that differ only in form, such as 0 and
    // -0, stay separate, which costs a vertex but changes no shape.
    bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof(MeshVertex)) == 0; }
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string_view>{}(
          std::string_view(reinterpret_cast<const char*>(k.v), sizeof(MeshVertex)));
    }
  };
  // Keys point into vertices_, which must not change while this map is in use.
  std::unordered_map<Key, uint32_t, Hash> seen;
  seen.reserve(vertices_.size());
  std::vector<MeshVertex> unique;
  std::vector<uint32_t> remap(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    // The first copy of a vertex takes the next free number and later ones reuse it. Corners a, b,
    // c, a, c, d of a flat quad map to 0, 1, 2, 0, 2, 3.
    auto [it, added] = seen.try_emplace(Key{&vertices_[i]}, static_cast<uint32_t>(unique.size()));
    if (added) unique.push_back(vertices_[i]);
    remap[i] = it->second;
  }
  std::vector<uint32_t> indices(indices_.size());
  // Only the values change, not their number or order, so the sub-mesh ranges still fit.
  for (size_t i = 0; i < indices_.size(); ++i) indices[i] = remap[indices_[i]];
  return Mesh::Create(std::move(name), std::move(unique), std::move(indices), std::move(subs));
}

}  // namespace eng
