// Ray, nearest-point and distance tests against single shapes.
#include "shape_queries.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

#include "bt_math.h"

namespace eng::detail {
namespace {

// Ray against a sphere of radius r at the origin; the ray starts outside.
std::optional<float> RaySphere(const Vec3& o, const Vec3& d, float r) {
  // With unit `d`, the hit solves t² + 2bt + c = 0. For o = (-5, 0, 0), d = (1, 0, 0), r = 1: b =
  // -5, c = 24, h = 1, so t = 5 - 1 = 4.
  const float b = Dot(o, d);
  const float c = Dot(o, o) - r * r;
  if (c <= 0.0f) return std::nullopt;  // inside
  const float h = b * b - c;
  if (h < 0.0f) return std::nullopt;
  // The smaller root is the entry point. From an outside start both roots have the same sign, so a
  // negative one means the sphere lies behind the ray.
  const float t = -b - std::sqrt(h);
  if (t < 0.0f) return std::nullopt;
  return t;
}

// Ray against the capsule around the segment a-b (local frame); the ray starts outside.
std::optional<float> RayCapsule(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float r) {
  const Vec3 ba = b - a;
  const Vec3 oa = o - a;
  const float baba = Dot(ba, ba);
  const float bard = Dot(ba, d);
  const float baoa = Dot(ba, oa);
  const float rdoa = Dot(d, oa);
  const float oaoa = Dot(oa, oa);
  std::optional<float> best;
  const float qa = baba - bard * bard;
  // qa vanishes when the ray runs parallel to the axis, and baba when a and b coincide. The side
  // of the cylinder is then skipped and only the end spheres are tested.
  if (qa > 1e-10f && baba > 1e-12f) {
    const float qb = baba * rdoa - baoa * bard;
    const float qc = baba * oaoa - baoa * baoa - r * r * baba;
    const float h = qb * qb - qa * qc;
    if (h >= 0.0f) {
      const float t = (-qb - std::sqrt(h)) / qa;
      // y is the hit's position along the axis scaled by baba, so 0 to baba spans the segment;
      // outside it the end spheres decide. For a = (0, -1, 0), b = (0, 1, 0), r = 1 and a ray from
      // (-5, 0.5, 0) along +x: baba = 4, t = (20 - 4) / 4 = 4 and y = 3, a side hit.
      const float y = baoa + t * bard;
      if (t >= 0.0f && y > 0.0f && y < baba) best = t;
    }
  }
  for (const Vec3& end : {a, b}) {
    if (auto t = RaySphere(o - end, d, r)) {
      if (!best || *t < *best) best = t;
    }
  }
  return best;
}

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = Dot(ab, ab);
  // The clamp sends points beyond either end to that end. A segment of almost no length uses a,
  // which avoids dividing by zero.
  const float t = len2 > 1e-12f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

void CapsuleSegment(const btCapsuleShape& cap, Vec3& a, Vec3& b) {
  Vec3 axis(0.0f);
  // Bullet's half height covers only the straight part, without the round caps, so the ends are
  // the centres of the cap spheres.
  axis[cap.getUpAxis()] = cap.getHalfHeight();
  a = -axis;
  b = axis;
}

// Ray (unit `d`) against the box of half extents `h` grown by `r` with rounded edges, in the box's
// frame. A ray starting inside or on it gives distance 0 with the outward normal there.
std::optional<ShapeRayHit> RayRoundedBox(const Vec3& o, const Vec3& d, const Vec3& h, float r, float maxT) {
  // q is the nearest point of the core box, so the start is inside the rounded box exactly when it
  // lies within r of q.
  const Vec3 q = glm::clamp(o, -h, h);
  const Vec3 delta = o - q;
  const float dist2 = Dot(delta, delta);
  if (dist2 <= r * r) {
    // Here the start is in the rounded shell, and the direction from q to it is the outward
    // normal. Closer than the tolerance, that direction is unusable and a face is chosen instead.
    if (dist2 > 1e-12f) return ShapeRayHit{0.0f, delta / std::sqrt(dist2)};
    int axis = 0;  // inside the core box: leave by the nearest face
    for (int i = 1; i < 3; ++i) {
      // Compares the depth below each pair of faces. For h = (1, 2, 3) and o = (0.8, 0, 0) the
      // depths are 0.2, 2 and 3, so x wins and the normal is (1, 0, 0).
      if (h[i] - std::abs(o[i]) < h[axis] - std::abs(o[axis])) axis = i;
    }
    Vec3 n(0.0f);
    n[axis] = o[axis] >= 0.0f ? 1.0f : -1.0f;
    return ShapeRayHit{0.0f, n};
  }
  // A convex shape is entered once: through a flat face if any face test passes, else an edge.
  std::optional<ShapeRayHit> best;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) continue;
    // Only the face turned towards the ray can be entered. For h[i] = 1, r = 0.5, o[i] = -5 and
    // d[i] = 1, side is -1 and t = (-1.5 + 5) / 1 = 3.5.
    const float side = d[i] > 0.0f ? -1.0f : 1.0f;
    const float t = (side * (h[i] + r) - o[i]) / d[i];
    if (t < 0.0f || t > maxT || (best && t >= best->distance)) continue;
    const Vec3 p = o + d * t;
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    // The flat part spans only the core extents; past them the surface curves away, and the edge
    // capsules below handle it.
    if (std::abs(p[j]) > h[j] || std::abs(p[k]) > h[k]) continue;
    Vec3 n(0.0f);
    n[i] = side;
    best = ShapeRayHit{t, n};
  }
  if (best) return best;
  // Each box edge becomes a capsule of radius r: for axis i, the four sign pairs pick the edges
  // parallel to it. The capsules' end spheres also cover the rounded corners.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    for (const float sj : {-1.0f, 1.0f}) {
      for (const float sk : {-1.0f, 1.0f}) {
        Vec3 a(0.0f);
        a[j] = sj * h[j];
        a[k] = sk * h[k];
        Vec3 b = a;
        a[i] = -h[i];
        b[i] = h[i];
        const auto t = RayCapsule(o, d, a, b, r);
        if (!t || *t > maxT || (best && *t >= best->distance)) continue;
        const Vec3 p = o + d * *t;
        best = ShapeRayHit{*t, Normalized(p - ClosestOnSegment(p, a, b))};
      }
    }
  }
  return best;
}

// A point moving from `from` along unit `dir` for `length` against the capsule a-b of radius r; a
// start inside or on it gives distance 0.
std::optional<ShapeRayHit> SweepPointAgainstCapsule(const Vec3& from, const Vec3& dir, float length,
                                                    const Vec3& a, const Vec3& b, float r) {
  const Vec3 q = ClosestOnSegment(from, a, b);
  // RayCapsule needs a start outside the capsule, so this case must be settled first.
  if (LengthSq(from - q) <= r * r) return ShapeRayHit{0.0f, Normalized(from - q)};
  const auto t = RayCapsule(from, dir, a, b, r);
  if (!t || *t > length) return std::nullopt;
  const Vec3 p = from + dir * *t;
  return ShapeRayHit{*t, Normalized(p - ClosestOnSegment(p, a, b))};
}

bool IsFinitePoint(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

float ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                     const btTransform& tb, btVector3* normalOnB) {
  btVoronoiSimplexSolver simplex;
  // Handles overlapping shapes, for which plain GJK gives no depth; the distance then comes out
  // negative.
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a, &b, &simplex, &epa);
  btDiscreteCollisionDetectorInterface::ClosestPointInput in;
  in.m_transformA = ta;
  in.m_transformB = tb;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  // The huge value reads as "far apart" in any distance comparison; normalOnB is left unwritten in
  // this case.
  if (!out.m_hasResult) return 1e30f;
  if (normalOnB) *normalOnB = out.m_normalOnBInWorld;
  return out.m_distance;
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  btGjkEpaSolver2::sResults result;
  // Distance works on the shapes' cores (margins left out) and answers false once those intersect.
  if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, btVector3(1, 0, 0), result)) return true;
  // The cores may be apart while the full shapes touch: with margins of 0.04 each, a core distance
  // of 0.05 is an overlap because 0.05 <= 0.08.
  return result.distance <= a.getMargin() + b.getMargin();
}

SweepResult SweepUprightCapsule(const Vec3& from, float halfSegment, float radius, const Vec3& dir,
                                float length, const btCollisionShape& shape, const btTransform& pose) {
  // An early return leaves `handled` unset, meaning that no test was made for this shape or pose.
  // This differs from a tested miss, where `handled` is true and `hit` is not.
  SweepResult result;
  std::optional<ShapeRayHit> hit;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      // Minkowski sum: the sphere's centre grown into a vertical capsule of the combined radius.
      const Vec3 c = ToVec3(pose.getOrigin());
      const Vec3 w(0, halfSegment, 0);
      hit = SweepPointAgainstCapsule(from, dir, length, c - w, c + w,
                                     radius + static_cast<const btSphereShape&>(shape).getRadius());
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      Vec3 axis(0.0f);
      axis[cap.getUpAxis()] = cap.getHalfHeight();
      const Vec3 c = ToVec3(pose.getOrigin());
      Vec3 w = ToVec3(pose.getBasis() * ToBt(axis));
      // Two segments sum to a segment only when parallel (or when ours is a point).
      if (halfSegment > 0.0f && (std::abs(w.x) > 1e-4f * Length(w) || std::abs(w.z) > 1e-4f * Length(w))) {
        return result;
      }
      // The capsule's axis may point down after rotation, so abs is needed for the lengths to add
      // up: w.y = -1 with halfSegment 0.5 gives 1.5, not -0.5.
      if (halfSegment > 0.0f) w = Vec3(0, std::abs(w.y) + halfSegment, 0);
      hit = SweepPointAgainstCapsule(from, dir, length, c - w, c + w, radius + cap.getRadius());
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      Vec3 h = ToVec3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      const btMatrix3x3& basis = pose.getBasis();
      if (halfSegment > 0.0f) {
        // The box grown by a vertical segment stays a box when one of its axes is vertical.
        int vertical = -1;
        for (int i = 0; i < 3; ++i) {
          // Row 1 of the basis holds the world y component of each box axis, so a value near 1 or
          // -1 marks the axis that points up or down.
          if (std::abs(basis[1][i]) > 1.0f - 1e-5f) vertical = i;
        }
        // No exact sum is available for a tilted box, so it is left unhandled.
        if (vertical < 0) return result;
        h[vertical] += halfSegment;
      }
      const btTransform inv = pose.inverse();
      const Vec3 o = ToVec3(inv(ToBt(from)));
      // The pose only rotates and moves, so `d` keeps its unit length and the local distance is
      // valid in the world too.
      const Vec3 d = ToVec3(inv.getBasis() * ToBt(dir));
      if (auto local = RayRoundedBox(o, d, h, radius, length)) {
        hit = ShapeRayHit{local->distance, Normalized(ToVec3(basis * ToBt(local->normal)))};
      }
      break;
    }
    default:
      return result;
  }
  result.handled = true;
  if (!hit) return result;
  result.hit = true;
  result.distance = hit->distance;
  result.normal = hit->normal;
  // Steps back from the swept centre by the radius, but ignores halfSegment, so the point can be
  // off the target along the segment. ClosestPointOnShape then moves an outside point onto the
  // target's surface.
  const Vec3 surface = from + dir * hit->distance - hit->normal * radius;
  result.point = ClosestPointOnShape(shape, pose, surface).value_or(surface);
  return result;
}

std::optional<ShapeRayHit> RayShape(const btCollisionShape& shape, const btTransform& pose,
                                    const Vec3& origin, const Vec3& dir, float maxDistance,
                                    const btCollisionObject* owner) {
  // Written as a negation so that a NaN distance is rejected as well.
  if (!(maxDistance > 0.0f)) return std::nullopt;
  const btTransform inv = pose.inverse();
  const Vec3 o = ToVec3(inv(ToBt(origin)));
  const Vec3 d = ToVec3(inv.getBasis() * ToBt(dir));
  std::optional<float> t;
  Vec3 localNormal(0.0f);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const Vec3 h = ToVec3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      // A start inside or on the shape counts as no hit, unlike in the sweeps, which report
      // distance 0.
      if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return std::nullopt;
      // Intersects the ray with the slab between each pair of faces: `enter` is the latest entry,
      // `exit` the earliest way out, and a miss shows as enter > exit. For h = (1, 1, 1), o = (-3,
      // 0, 0), d = (1, 0, 0), the x slab gives 2 and 4, so the hit is at 2 with normal (-1, 0, 0).
      float enter = 0.0f;
      float exit = maxDistance;
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
          // A ray parallel to the slab and outside it can never enter; inside it, this axis sets
          // no limit.
          if (std::abs(o[i]) > h[i]) return std::nullopt;
          continue;
        }
        float t0 = (-h[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
          enter = t0;
          axis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
      }
      // No slab was entered after the start, so there is no face to take a normal from.
      if (axis < 0) return std::nullopt;
      t = enter;
      localNormal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      t = RaySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius());
      if (t) localNormal = Normalized(o + d * *t);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      Vec3 a, b;
      CapsuleSegment(cap, a, b);
      const float r = cap.getRadius();
      // Rejects inside starts here because RayCapsule assumes an outside one and could otherwise
      // report a cap.
      if (LengthSq(o - ClosestOnSegment(o, a, b)) <= r * r) return std::nullopt;
      t = RayCapsule(o, d, a, b, r);
      if (t) {
        const Vec3 p = o + d * *t;
        localNormal = Normalized(p - ClosestOnSegment(p, a, b));
      }
      break;
    }
    default: {
      if (shape.isConvex()) {
        const auto cp = ClosestPointOnShape(shape, pose, origin);
        // ClosestPointOnShape returns the query point itself when it is inside, so a near-zero gap
        // means the ray starts in or on the shape.
        if (cp && LengthSq(*cp - origin) < 1e-12f) return std::nullopt;
      }
      const btVector3 from = ToBt(origin);
      const btVector3 to = ToBt(origin + dir * maxDistance);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      // Triangles seen from behind are ignored, so a ray leaving through the back of a mesh
      // surface passes on.
      cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(owner), &shape, pose, cb);
      if (!cb.hasHit()) return std::nullopt;
      // The fraction runs from 0 to 1 between `from` and `to`: 0.25 with maxDistance 20 is a
      // distance of 5.
      return ShapeRayHit{cb.m_closestHitFraction * maxDistance, Normalized(ToVec3(cb.m_hitNormalWorld))};
    }
  }
  // The box case already stays within maxDistance through `exit`; spheres and capsules are limited
  // here.
  if (!t || *t > maxDistance) return std::nullopt;
  return ShapeRayHit{*t, Normalized(ToVec3(pose.getBasis() * ToBt(localNormal)))};
}

std::optional<Vec3> ClosestPointOnShape(const btCollisionShape& shape, const btTransform& pose,
                                        const Vec3& p) {
  const btTransform inv = pose.inverse();
  const Vec3 o = ToVec3(inv(ToBt(p)));
  Vec3 local;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const Vec3 h = ToVec3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      // Points inside come back unchanged, here and in the cases below, so the result is not
      // always on the surface.
      if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return p;
      local = glm::clamp(o, -h, h);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      const float len = Length(o);
      // Returning here also keeps a point at the centre, where len is 0, from reaching the
      // division.
      if (len <= r) return p;
      local = o * (r / len);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      Vec3 a, b;
      CapsuleSegment(cap, a, b);
      const Vec3 q = ClosestOnSegment(o, a, b);
      const float len = Length(o - q);
      const float r = cap.getRadius();
      if (len <= r) return p;
      // Moves from the nearest segment point towards o by exactly r: with q at the origin, o = (4,
      // 0, 0) and r = 1, the result is (1, 0, 0).
      local = q + (o - q) * (r / len);
      break;
    }
    default: {
      // No answer for concave shapes such as meshes; SweepUprightCapsule supplies its own fallback
      // through value_or.
      if (!shape.isConvex()) return std::nullopt;
      // A sphere of zero radius acts as the point, which turns the shape-to-shape distance into a
      // point-to-shape one.
      btSphereShape point(0.0f);
      btVector3 n;
      const float dist = ConvexDistance(point, btTransform(btQuaternion::getIdentity(), ToBt(p)),
                                        static_cast<const btConvexShape&>(shape), pose, &n);
      if (dist <= 0.0f) return p;
      // The normal points from the shape towards p, so going back along it by dist lands on the
      // surface: p = (0, 5, 0), n = (0, 1, 0) and dist = 2 give (0, 3, 0).
      const Vec3 q = p - ToVec3(n) * dist;
      return IsFinitePoint(q) ? q : p;
    }
  }
  return ToVec3(pose(ToBt(local)));
}

}  // namespace eng::detail
