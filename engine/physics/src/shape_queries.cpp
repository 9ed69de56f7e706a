// Ray, nearest-point and distance tests against single shapes.
#include "shape_queries.h"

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
  const float b = Dot(o, d);
  const float c = Dot(o, o) - r * r;
  if (c <= 0.0f) return std::nullopt;  // inside
  const float h = b * b - c;
  if (h < 0.0f) return std::nullopt;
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
  if (qa > 1e-10f && baba > 1e-12f) {
    const float qb = baba * rdoa - baoa * bard;
    const float qc = baba * oaoa - baoa * baoa - r * r * baba;
    const float h = qb * qb - qa * qc;
    if (h >= 0.0f) {
      const float t = (-qb - std::sqrt(h)) / qa;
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
  const float t = len2 > 1e-12f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

void CapsuleSegment(const btCapsuleShape& cap, Vec3& a, Vec3& b) {
  Vec3 axis(0.0f);
  axis[cap.getUpAxis()] = cap.getHalfHeight();
  a = -axis;
  b = axis;
}

bool IsFinitePoint(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

float ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                     btVector3* normalOnB) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a, &b, &simplex, &epa);
  btDiscreteCollisionDetectorInterface::ClosestPointInput in;
  in.m_transformA = ta;
  in.m_transformB = tb;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  if (!out.m_hasResult) return 1e30f;
  if (normalOnB) *normalOnB = out.m_normalOnBInWorld;
  return out.m_distance;
}

std::optional<ShapeRayHit> RayShape(const btCollisionShape& shape, const btTransform& pose, const Vec3& origin,
                                    const Vec3& dir, float maxDistance, const btCollisionObject* owner) {
  if (!(maxDistance > 0.0f)) return std::nullopt;
  const btTransform inv = pose.inverse();
  const Vec3 o = ToVec3(inv(ToBt(origin)));
  const Vec3 d = ToVec3(inv.getBasis() * ToBt(dir));
  std::optional<float> t;
  Vec3 localNormal(0.0f);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const Vec3 h = ToVec3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return std::nullopt;
      float enter = 0.0f;
      float exit = maxDistance;
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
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
        if (cp && LengthSq(*cp - origin) < 1e-12f) return std::nullopt;
      }
      const btVector3 from = ToBt(origin);
      const btVector3 to = ToBt(origin + dir * maxDistance);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(owner), &shape, pose, cb);
      if (!cb.hasHit()) return std::nullopt;
      return ShapeRayHit{cb.m_closestHitFraction * maxDistance, Normalized(ToVec3(cb.m_hitNormalWorld))};
    }
  }
  if (!t || *t > maxDistance) return std::nullopt;
  return ShapeRayHit{*t, Normalized(ToVec3(pose.getBasis() * ToBt(localNormal)))};
}

std::optional<Vec3> ClosestPointOnShape(const btCollisionShape& shape, const btTransform& pose, const Vec3& p) {
  const btTransform inv = pose.inverse();
  const Vec3 o = ToVec3(inv(ToBt(p)));
  Vec3 local;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const Vec3 h = ToVec3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return p;
      local = glm::clamp(o, -h, h);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      const float len = Length(o);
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
      local = q + (o - q) * (r / len);
      break;
    }
    default: {
      if (!shape.isConvex()) return std::nullopt;
      btSphereShape point(0.0f);
      btVector3 n;
      const float dist = ConvexDistance(point, btTransform(btQuaternion::getIdentity(), ToBt(p)),
                                        static_cast<const btConvexShape&>(shape), pose, &n);
      if (dist <= 0.0f) return p;
      const Vec3 q = p - ToVec3(n) * dist;
      return IsFinitePoint(q) ? q : p;
    }
  }
  return ToVec3(pose(ToBt(local)));
}

}  // namespace eng::detail
