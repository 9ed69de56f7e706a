// Bullet: flight, pooling and hits.
#include "modes/redlight/bullet.h"

#include <algorithm>

#include "characters/i_damagable.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/physics/collider.h"
#include "eng/physics/collision.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/particle_system.h"
#include "eng/routine/delayed_call.h"

namespace game {

void Bullet::Awake() {
  // A shield overwrites `speed`, so the configured value is kept here for OnSpawned to restore on
  // the next shot.
  presetSpeed = speed;
  if (!rigidbody) rigidbody = GetObject()->GetComponent<eng::Rigidbody>();
  if (rigidbody) rigidbody->SetUseGravity(false);
  ownCollider_ = GetObject()->GetComponent<eng::Collider>();
}

void Bullet::OnSpawned() {
  // Makes a delayed return left over from an earlier flight recognise that it is out of date.
  ++serial_;
  stopped_ = false;
  shieldsPassed_.clear();
  speed = presetSpeed;
  // Booked at launch, so a bullet that hits nothing still goes back to the pool.
  if (eng::Pool* pool = eng::Pool::Current()) pool->Despawn(GetObject(), maxAliveTime);
  if (rigidbody) {
    // Must come before the velocity, because a kinematic body is not driven by one.
    rigidbody->SetIsKinematic(false);
    rigidbody->SetVelocity(GetTransform()->Forward() * speed);
  }
  if (eng::ParticleSystem* fx = muzzleFX.Get()) {
    eng::Transform* t = fx->GetTransform();
    // Detached with its world pose kept, so the flash stays at the muzzle while the bullet flies
    // off. Later shots find it already free and only move it.
    if (t->Parent()) t->SetParent(nullptr, true);
    t->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
    fx->Play();
  }
}

void Bullet::OnDespawned() {
  shieldsPassed_.clear();
}

void Bullet::FixedUpdate() {
  if (stopped_ || !rigidbody || rigidbody->IsKinematic()) return;
  // Rewritten each step, so drag or a knock from a contact cannot slow or bend the flight for
  // longer than that. With a step of 0.02 s, the sweep below looks 1 unit ahead at speed 50 and 2
  // at 100.
  rigidbody->SetVelocity(GetTransform()->Forward() * speed);
  SweepAhead(speed * eng::Time::FixedDeltaTime());
}

void Bullet::SweepAhead(float distance) {
  if (distance <= 0.0f) return;
  constexpr int kMaxHits = 8;
  eng::RaycastHit hits[kMaxHits];
  eng::Transform* t = GetTransform();
  // Uses the collision mask of the bullet's own layer and skips triggers, so the ray finds only
  // what could also give a contact.
  const int n = eng::Physics::RaycastNonAlloc(t->Position(), t->Forward(), hits, kMaxHits, distance,
                                              eng::Physics::GetLayerCollisionMask(GetObject()->Layer()),
                                              eng::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    eng::Collider* collider = hits[i].collider;
    if (!collider || collider == ownCollider_.Get()) continue;
    if (ownCollider_ && eng::Physics::GetIgnoreCollision(ownCollider_.Get(), collider)) continue;
    // Without this the ray would meet the same shield again on the next step and add it to the
    // list once more.
    if (std::any_of(shieldsPassed_.begin(), shieldsPassed_.end(),
                    [collider](const eng::Ref<eng::Collider>& s) { return s.Get() == collider; })) {
      continue;
    }
    // A shield returns false, so the loop goes on to what lies behind it within the same distance;
    // the raised speed counts from the next step.
    if (Hit(collider->GetObject(), collider, hits[i].point)) {
      t->SetPosition(hits[i].point);
      Stop();
      return;
    }
  }
}

void Bullet::OnCollisionEnter(const eng::Collision& collision) {
  // Stop makes the body kinematic, so a contact arriving after the sweep has already hit does no
  // second damage.
  if (stopped_ || !rigidbody || rigidbody->IsKinematic()) return;
  eng::Object* other = collision.GetObject();
  if (!other) return;
  const eng::Vec3 point =
      collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform()->Position();
  if (Hit(other, collision.collider, point)) Stop();
}

bool Bullet::Hit(eng::Object* other, eng::Collider* collider, const eng::Vec3& point) {
  if (other->CompareTag("Shield")) {
    speed = kShieldSpeed;
    if (collider) shieldsPassed_.emplace_back(collider);
    return false;
  }
  const int layer = other->Layer();
  if (layer == kContestantLayer || layer == kDamagableLayerA || layer == kDamagableLayerB) {
    // The collider may belong to a limb, so the damagable is looked for on the root, while Damage
    // still gets the part that was struck.
    eng::Object* root = other->GetTransform()->Root()->GetObject();
    if (auto* target = root->GetComponent<IDamagable>()) {
      target->Damage(GetObject(), GetTransform()->Forward() * speed, point, other->GetTransform());
    }
  }
  // Walls and roots without a damagable stop the bullet as well.
  return true;
}

void Bullet::Stop() {
  stopped_ = true;
  rigidbody->SetIsKinematic(true);
  eng::Ref<Bullet> self(this);
  // If the bullet is stopped with serial 3 and fired again as 4 within the half second, the
  // callback sees the mismatch and leaves the new shot alone.
  const uint32_t serial = serial_;
  eng::Invoke(
      this,
      [self, serial] {
        // A bullet parked and fired again meanwhile is a new shot.
        if (!self || self->serial_ != serial) return;
        if (self->rigidbody) self->rigidbody->SetIsKinematic(false);
        self->Despawn();
      },
      kStoppedLife);
}

void Bullet::Despawn() {
  if (eng::Pool* pool = eng::Pool::Current()) {
    pool->Despawn(GetObject());
  } else {
    eng::Destroy(GetObject());
  }
}

void Bullet::OnDestroy() {
  if (eng::ParticleSystem* fx = muzzleFX.Get()) {
    // Once detached, the flash no longer goes down with the bullet and would stay in the scene;
    // one still attached is left to its parent.
    if (!fx->GetTransform()->IsChildOf(GetTransform())) eng::Destroy(fx->GetObject());
  }
}

}  // namespace game
