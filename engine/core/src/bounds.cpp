// Bounding-box queries.
#include "eng/core/bounds.h"

#include <algorithm>
#include <limits>

namespace eng {

// Answers box queries from the corners Min and Max, and grows a box by rebuilding it through
// FromMinMax. Points on a face count as inside, and boxes that only touch count as intersecting.
bool Bounds::Contains(const Vec3& p) const {
  const Vec3 mn = Min();
  const Vec3 mx = Max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

Vec3 Bounds::ClosestPoint(const Vec3& p) const {
  return glm::clamp(p, Min(), Max());
}

void Bounds::Encapsulate(const Vec3& p) {
  *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
  *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
}

bool Bounds::Intersects(const Bounds& b) const {
  const Vec3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// Clips the ray to the box's slab on each axis in turn and keeps the overlap [tMin, tMax]. The
// result is in multiples of direction's length: origin x = -3, direction x = 2 and a near face at
// x = 1 give 2.
std::optional<float> Bounds::IntersectRay(const Vec3& origin, const Vec3& direction) const {
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::max();
  const Vec3 mn = Min();
  const Vec3 mx = Max();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this slab has no crossing to divide for, so it misses unless the origin
    // already lies between the two faces.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < mn[axis] || origin[axis] > mx[axis]) return std::nullopt;
      continue;
    }
    const float inv = 1.0f / direction[axis];
    float t0 = (mn[axis] - origin[axis]) * inv;
    float t1 = (mx[axis] - origin[axis]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  // Stays 0 when the origin is inside the box, because tMin starts there.
  return tMin;
}

}  // namespace eng
