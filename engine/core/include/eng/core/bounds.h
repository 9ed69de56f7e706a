// Axis-aligned bounding box with the queries the game makes (contains, closest point, ray test).
#pragma once

#include <optional>

#include "eng/core/math.h"

namespace eng {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  ///< half the size

  static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }

  bool Contains(const Vec3& p) const;
  /// The point of the box nearest to p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const;
  /// Grows the box to include p.
  void Encapsulate(const Vec3& p);
  void Encapsulate(const Bounds& b);
  bool Intersects(const Bounds& b) const;
  /// Distance along the ray to the first point of the box, or nullopt when missed. The direction need
  /// not be normalised (the distance is then in units of its length). Origin inside gives 0.
  std::optional<float> IntersectRay(const Vec3& origin, const Vec3& direction) const;
};

}  // namespace eng
