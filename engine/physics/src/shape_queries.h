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
std::optional<ShapeRayHit> RayShape(const btCollisionShape& shape, const btTransform& pose, const Vec3& origin,
                                    const Vec3& dir, float maxDistance, const btCollisionObject* owner);

/// Nearest point of a convex shape to `p` (`p` itself when inside); nullopt for a non-convex shape.
std::optional<Vec3> ClosestPointOnShape(const btCollisionShape& shape, const btTransform& pose, const Vec3& p);

/// Distance between two convex shapes, negative when they penetrate; `normalOnB` (optional) points
/// from b towards a.
float ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                     btVector3* normalOnB);

}  // namespace eng::detail
