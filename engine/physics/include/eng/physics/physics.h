// Physics: world queries (rays, sphere casts, overlaps), gravity, collision ignoring and the layer matrix.
//
// Every function acts on the physics system of the current world; without one they log and return a
// miss. Queries see colliders where they were at the last fixed step, plus every collider created,
// moved through a Rigidbody, or moved by a CharacterController since (call SyncTransforms, or turn on
// auto-sync, to make plain transform moves visible at once).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "eng/core/math.h"
#include "eng/physics/layer_mask.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;
class Object;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  ///< follow Physics::QueriesHitTriggers()
  Ignore,
  Collide,
};

/// One query hit. The pointers stay valid until the end of the frame (destruction is deferred).
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};       ///< world point of impact
  Vec3 normal{0.0f};      ///< surface normal at the point, unit length, facing the query
  float distance = 0.0f;  ///< from the origin along the direction, world units

  /// The body the hit collider belongs to, or nullptr.
  Rigidbody* GetRigidbody() const;
  Transform* GetTransform() const;
  Object* GetObject() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // [SECTION] Rays and casts
  /// True when a ray from `origin` along `direction` (any length but zero) hits a collider within
  /// `maxDistance` world units whose layer is in `layerMask`. Colliders containing the origin are not hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// As above, filling `hit` with the nearest hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit along the ray into `results` (at most `capacity`, nearest first); returns how many.
  /// Allocates nothing.
  static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, RaycastHit* results, int capacity,
                             float maxDistance = kInfinity,
                             uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Sweeps a sphere of `radius` (> 0) from `origin` along `direction`; nearest hit into `hit`.
  /// Colliders the sphere already overlaps at the origin are not reported.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // [SECTION] Overlaps
  /// Colliders touching or inside the sphere, written to `results` (at most `capacity`); returns how
  /// many were written. Allocates nothing; order is unspecified but repeatable.
  static int OverlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int capacity,
                                   uint32_t layerMask = LayerMask::kEverything,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(
      const Vec3& center, float radius, uint32_t layerMask = LayerMask::kEverything,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the capsule around the segment point0-point1 with `radius` (> 0).
  static int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, Collider** results,
                                    int capacity, uint32_t layerMask = LayerMask::kEverything,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// True when any collider touches the sphere.
  static bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = LayerMask::kEverything,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // [SECTION] World settings
  /// World gravity in units/s^2 (default (0, -9.81, 0)); applies to every body at once.
  static Vec3 Gravity();
  static void SetGravity(const Vec3& gravity);
  /// What UseGlobal means for queries (default true: triggers are hit).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// Makes every collider and body follow its transform now (otherwise done at each fixed step).
  static void SyncTransforms();
  /// When on, every query syncs transforms first (default off).
  static bool AutoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);

  // [SECTION] Collision filtering
  /// Stops (or restores) contacts, trigger events and controller blocking between two colliders.
  /// Takes effect at once: switching off and on again within a frame leaves the pair colliding.
  /// Kept while both colliders exist.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  /// Sets whether layers a and b (0..31) collide with each other (default: every pair collides).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// The layers `layer` collides with, as a mask.
  static uint32_t GetLayerCollisionMask(int layer);
};

}  // namespace eng
