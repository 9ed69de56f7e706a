// Collider: registration with the physics scene and the per-collider queries.
#include "eng/physics/collider.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/physics.h"
#include "physics_scene.h"

namespace eng {

// The state is built with a pointer back to this collider. The physics scene works on the state
// and comes back to the component through its `owner`.
Collider::Collider() : state_(std::make_unique<detail::ColliderState>(this)) {
  SetCallbacks(0);
}

// Ignored pairs can be set on a collider that is not registered, so they are dropped through the
// current scene rather than through `state_->scene`.
Collider::~Collider() {
  if (state_->scene) state_->scene->RemoveCollider(*state_);
  if (!state_->ignoredWith.empty()) {
    if (auto* scene = detail::PhysicsScene::Current()) scene->ForgetCollider(*state_);
  }
}

void Collider::OnEnable() {
  if (auto* scene = detail::PhysicsScene::ForComponent("Collider", GetObject())) scene->AddCollider(*state_);
}

void Collider::OnDisable() {
  // `state_->scene` is null when the collider was never added, for instance because OnEnable found
  // no scene.
  if (state_->scene) state_->scene->RemoveCollider(*state_);
}

void Collider::OnLayerChanged() {
  if (state_->scene) state_->scene->ColliderLayerChanged(*state_);
}

void Collider::ShapeChanged() {
  if (state_->scene) state_->scene->ColliderChanged(*state_);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused together
  // with negative values. The old friction then stays in force.
  if (!(friction >= 0.0f)) {
    Log::Error("Collider::SetFriction: friction must be >= 0 ({} on {})", friction, GetObject()->Name());
    return;
  }
  friction_ = friction;
  if (state_->scene) state_->scene->ColliderMaterialChanged(*state_);
}

void Collider::SetBounciness(float bounciness) {
  if (!(bounciness >= 0.0f && bounciness <= 1.0f)) {
    Log::Error("Collider::SetBounciness: bounciness must be in 0..1 ({} on {})", bounciness,
               GetObject()->Name());
    return;
  }
  bounciness_ = bounciness;
  if (state_->scene) state_->scene->ColliderMaterialChanged(*state_);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!state_->scene) return nullptr;
  // Flush must run before `body` is read, or the answer would miss changes the scene still has
  // pending.
  state_->scene->Flush();
  return state_->body ? state_->body->owner : nullptr;
}

Bounds Collider::GetBounds() const {
  // An unregistered collider has no shape in a scene to measure, so it reports a box of zero size
  // at its transform's position.
  if (!state_->scene) return Bounds{GetTransform()->Position(), Vec3(0.0f)};
  state_->scene->Flush();
  return state_->scene->ColliderBounds(*state_);
}

Vec3 Collider::ClosestPoint(const Vec3& position) const {
  if (!state_->scene) return GetTransform()->Position();
  state_->scene->Flush();
  return state_->scene->ClosestPoint(*state_, position);
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
  if (!state_->scene) return false;
  // There is no Flush here because RaycastCollider does its own. `hit` is left untouched on a
  // miss.
  return state_->scene->RaycastCollider(*state_, origin, direction, maxDistance, &hit);
}

}  // namespace eng
