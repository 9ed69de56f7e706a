// Geometry of one Bullet shape at one pose: ray hits and nearest points, exact for boxes, spheres and
// capsules, through GJK for hulls and Bullet's triangle ray test for meshes.
#pragma once

#include <btBulletCollisionCommon.h>

#include <optional>

#include "eng/core/math.h"

namespace eng::detail {

struct ShapeRayHit {
  float distance = 0.0f;
  Vec3 normal{0.0f};
};

/// First hit of the ray (unit `dir`) within `maxDistance`. A ray starting inside a convex shape does
/// not hit it; meshes are hit on their front faces only. `owner` is the collision object holding the
/// shape (Bullet's mesh ray test wants it).
std::optional<ShapeRayHit> RayShape(const btCollisionShape& shape, const btTransform& pose,
                                    const Vec3& origin, const Vec3& dir, float maxDistance,
                                    const btCollisionObject* owner);

/// Nearest point of a convex shape to `p` (`p` itself when inside); nullopt for a non-convex shape.
std::optional<Vec3> ClosestPointOnShape(const btCollisionShape& shape, const btTransform& pose,
                                        const Vec3& p);

/// Result of an exact sweep: `handled` is false when the shape pair has no closed form (the caller
/// falls back to Bullet's sweep).
struct SweepResult {
  bool handled = false;
  bool hit = false;
  float distance = 0.0f;
  Vec3 normal{0.0f};  ///< from the target towards the swept capsule
  Vec3 point{0.0f};   ///< on the target
};

/// Sweeps an upright capsule (centre `from`, segment of half length `halfSegment` along +Y, radius
/// `radius`; 0 half length is a sphere) along unit `dir` for `length` against `shape` at `pose`.
/// Exact for spheres, for capsules and boxes one of whose axes is vertical (any box or capsule when
/// the swept shape is a sphere). A sweep that starts touching reports distance 0.
SweepResult SweepUprightCapsule(const Vec3& from, float halfSegment, float radius, const Vec3& dir,
                                float length, const btCollisionShape& shape, const btTransform& pose);

/// Distance between two convex shapes, negative when they penetrate; `normalOnB` (optional) points
/// from b towards a.
float ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                     const btTransform& tb, btVector3* normalOnB);
/// Whether two convex shapes touch or overlap (margins included). GJK alone: no penetration depth is
/// worked out, so it is much cheaper than ConvexDistance for shapes that overlap.
bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb);

}  // namespace eng::detail
