// Physics: the static query and settings API over the current world's physics scene.
#include "eng/physics/physics.h"

#include "checks.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/physics/collision.h"
#include "eng/physics/rigidbody.h"
#include "physics_scene.h"

namespace eng {
namespace {

// Logs under the caller's name and returns null when there is no scene. Callers then return a
// neutral result such as false, 0 or a default setting.
detail::PhysicsScene* SceneFor(const char* function) {
  detail::PhysicsScene* scene = detail::PhysicsScene::Current();
  if (!scene) Log::Error("{}: no physics system in the current world", function);
  return scene;
}

// Keeps layer numbers inside 0..kCount-1 before they are used as a row index or a shift count.
bool ValidLayer(int layer, const char* function) {
  if (layer >= 0 && layer < layers::kCount) return true;
  Log::Error("{}: layer out of range ({})", function, layer);
  return false;
}

}  // namespace

Rigidbody* RaycastHit::GetRigidbody() const {
  // AttachedRigidbody flushes the scene and looks the body up at call time, so the result reflects
  // the collider's present body, not the one it had when the ray was cast.
  return collider ? collider->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit::GetTransform() const {
  return collider ? collider->GetTransform() : nullptr;
}
Object* RaycastHit::GetObject() const {
  return collider ? collider->GetObject() : nullptr;
}

Object* Collision::GetObject() const {
  return collider ? collider->GetObject() : nullptr;
}
Transform* Collision::GetTransform() const {
  // The body's transform takes precedence over the collider's. GetObject above names the
  // collider's own object, so the two can refer to different objects when the collider sits on
  // another object than its body.
  if (rigidbody) return rigidbody->GetTransform();
  return collider ? collider->GetTransform() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  auto* scene = SceneFor("Physics::Raycast");
  // The null hit pointer asks only whether something was struck; the search itself is the same as
  // in the overload below.
  return scene && scene->RaycastFirst(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* scene = SceneFor("Physics::Raycast");
  // `hit` is written only when something is found, so after a false result it still holds whatever
  // the caller had in it.
  return scene && scene->RaycastFirst(origin, direction, maxDistance, layerMask, triggers, &hit);
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, RaycastHit* results, int capacity,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* scene = SceneFor("Physics::RaycastNonAlloc");
  if (!scene || !results) return 0;
  // With a buffer and no vector, RaycastMany keeps the nearest `capacity` hits, sorted by
  // distance. The return value is the number written, not the number of colliders along the ray.
  return scene->RaycastMany(origin, direction, maxDistance, layerMask, triggers, results, capacity, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (auto* scene = SceneFor("Physics::RaycastAll")) {
    // With a vector and no buffer, RaycastMany collects every accepted hit and sorts them by
    // distance. Without a scene the vector stays empty.
    scene->RaycastMany(origin, direction, maxDistance, layerMask, triggers, nullptr, 0, &hits);
  }
  return hits;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* scene = SceneFor("Physics::SphereCast");
  return scene && scene->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int capacity,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* scene = SceneFor("Physics::OverlapSphereNonAlloc");
  if (!scene || !results) return 0;
  // Unlike the ray version, a full buffer keeps the colliders found first. They come in the order
  // of the tree walk, not by distance, so a small capacity does not select the nearest ones.
  return scene->OverlapSphere(center, radius, layerMask, triggers, results, capacity, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (auto* scene = SceneFor("Physics::OverlapSphere")) {
    scene->OverlapSphere(center, radius, layerMask, triggers, nullptr, 0, &found);
  }
  return found;
}

int Physics::OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, Collider** results,
                                    int capacity, uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* scene = SceneFor("Physics::OverlapCapsuleNonAlloc");
  if (!scene || !results) return 0;
  return scene->OverlapCapsule(point0, point1, radius, layerMask, triggers, results, capacity);
}

// Runs the overlap with room for one collider, so the count is 0 or 1. The collider itself is
// discarded.
bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
  Collider* one = nullptr;
  auto* scene = SceneFor("Physics::CheckSphere");
  return scene && scene->OverlapSphere(center, radius, layerMask, triggers, &one, 1, nullptr) > 0;
}

Vec3 Physics::Gravity() {
  auto* scene = SceneFor("Physics::Gravity");
  // Without a scene, callers still get a usable downward default instead of zero gravity.
  return scene ? scene->Gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
  // The value is checked before the scene is looked up, so a non-finite vector is refused and
  // logged even when no scene exists.
  if (!detail::Finite(gravity, "Physics::SetGravity", "gravity")) return;
  if (auto* scene = SceneFor("Physics::SetGravity")) scene->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  auto* scene = SceneFor("Physics::QueriesHitTriggers");
  return scene ? scene->QueriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (auto* scene = SceneFor("Physics::SetQueriesHitTriggers")) scene->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
  if (auto* scene = SceneFor("Physics::SyncTransforms")) scene->SyncTransforms();
}

bool Physics::AutoSyncTransforms() {
  auto* scene = SceneFor("Physics::AutoSyncTransforms");
  return scene && scene->AutoSync();
}

void Physics::SetAutoSyncTransforms(bool on) {
  if (auto* scene = SceneFor("Physics::SetAutoSyncTransforms")) scene->SetAutoSync(on);
}

// Neither collider has to be registered: the pair is recorded on their states. A null argument or
// the same collider twice is refused, since neither makes a pair.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) {
    Log::Error("Physics::IgnoreCollision: needs two different colliders");
    return;
  }
  if (auto* scene = SceneFor("Physics::IgnoreCollision"))
    scene->IgnoreCollision(*a->State(), *b->State(), ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  // A null argument quietly means "not ignored", whereas the setter logs it.
  if (!a || !b) return false;
  auto* scene = SceneFor("Physics::GetIgnoreCollision");
  return scene && scene->IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The checks short-circuit, so when both layers are bad only the first is logged.
  if (!ValidLayer(a, "Physics::IgnoreLayerCollision") || !ValidLayer(b, "Physics::IgnoreLayerCollision"))
    return;
  if (auto* scene = SceneFor("Physics::IgnoreLayerCollision")) scene->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a, "Physics::GetIgnoreLayerCollision") ||
      !ValidLayer(b, "Physics::GetIgnoreLayerCollision")) {
    return false;
  }
  auto* scene = SceneFor("Physics::GetIgnoreLayerCollision");
  // A set bit in a layer's row means the two layers collide, so ignoring is the clear bit. If the
  // row of layer 3 is 0xFFFFFFDF, bit 5 is clear and the pair (3, 5) is ignored.
  return scene && (scene->LayerRow(a) & (1u << b)) == 0;
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer, "Physics::GetLayerCollisionMask")) return 0;
  auto* scene = SceneFor("Physics::GetLayerCollisionMask");
  // An invalid layer gives an empty mask, but a missing scene gives the full mask. That agrees
  // with GetIgnoreLayerCollision, which reports no pair as ignored when there is no scene.
  return scene ? scene->LayerRow(layer) : LayerMask::kEverything;
}

}  // namespace eng
