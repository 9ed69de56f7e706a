// NavGeometry helpers: boxes, floors, meshes and the content digest.
#include "eng/nav/nav_geometry.h"

#include <cstring>

#include "eng/core/log.h"
#include "nav_hash.h"

namespace eng {

// Gathers triangles and boxes into one growing world-space build input and digests it, so that
// equal input gives an equal key. Each method that adds triangles takes the current vertex count
// as its base before it pushes vertices, which keeps its indices right whatever was added earlier.
// Hash then walks the triangle lists and both box lists in a fixed order, so adding the same
// pieces in another order gives a different digest.
std::vector<Vec3> NavBox::Corners() const {
  std::vector<Vec3> out;
  out.reserve(8);
  for (int i = 0; i < 8; ++i) {
    const Vec3 local{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                     (i & 4) ? halfExtents.z : -halfExtents.z};
    out.push_back(center + rotation * local);
  }
  return out;
}

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddFloor(const Vec3& center, const Vec2& size) {
  const float hx = size.x * 0.5f;
  const float hz = size.y * 0.5f;
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(center + Vec3{-hx, 0, -hz});
  vertices.push_back(center + Vec3{-hx, 0, hz});
  vertices.push_back(center + Vec3{hx, 0, hz});
  vertices.push_back(center + Vec3{hx, 0, -hz});
  // Both triangles wind so that their normal points up: the first edge runs along +z, the second
  // leans to +x, and their cross product is +y.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavGeometry::AddMesh(const std::vector<Vec3>& localVertices, const std::vector<int>& localIndices,
                          const Mat4& localToWorld) {
  const int base = static_cast<int>(vertices.size());
  const int count = static_cast<int>(localVertices.size());
  for (const Vec3& v : localVertices) vertices.push_back(Vec3(localToWorld * Vec4(v, 1.0f)));
  int dropped = 0;
  // An incomplete last triple is left out: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < localIndices.size(); i += 3) {
    const int a = localIndices[i], b = localIndices[i + 1], c = localIndices[i + 2];
    // Tested against the local count before the base is added; otherwise a bad index could land on
    // a vertex of another piece.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
  if (dropped > 0 || localIndices.size() % 3 != 0) {
    Log::Warning("NavGeometry::AddMesh: dropped {} triangles with indices outside the {} vertices", dropped,
                 count);
  }
}

uint64_t NavGeometry::Hash() const {
  NavHasher h;
  // Lengths go in ahead of the data, so bytes cannot shift from one list to the next unnoticed.
  h.Add(vertices.size());
  h.AddBytes(vertices.data(), vertices.size() * sizeof(Vec3));
  h.Add(indices.size());
  h.AddBytes(indices.data(), indices.size() * sizeof(int));
  for (const auto* boxes : {&solids, &obstacles}) {
    h.Add(boxes->size());
    for (const NavBox& b : *boxes) {
      h.AddBytes(&b.center, sizeof(Vec3));
      h.AddBytes(&b.halfExtents, sizeof(Vec3));
      h.AddBytes(&b.rotation, sizeof(Quat));
    }
  }
  return h.Value();
}

}  // namespace eng
