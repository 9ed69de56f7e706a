// Bullet: flight, pooling and hits.
#include "modes/redlight/bullet.h"

#include "characters/i_damagable.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/collision.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/particle_system.h"
#include "eng/routine/delayed_call.h"

namespace game {

// Flies a pooled bullet in a straight line and decides what each contact does: speed up, pass
// through, or damage and stop. Awake keeps the authored speed, and OnSpawned restores it and
// clears what the last flight left behind. SetTarget has to follow the spawn, because OnSpawned
// resets the target.
void Bullet::Awake() {
  presetSpeed = speed;
  if (!rigidbody) rigidbody = GetObject()->GetComponent<eng::Rigidbody>();
  if (rigidbody) rigidbody->SetUseGravity(false);
}

void Bullet::OnSpawned() {
  // A new serial makes a delayed call left over from the previous shot recognisable as stale.
  ++serial_;
  stopped_ = false;
  target_.Reset();
  ForgetBystanders();
  speed = presetSpeed;
  if (eng::Pool* pool = eng::Pool::Current()) pool->Despawn(GetObject(), maxAliveTime);
  if (rigidbody) {
    rigidbody->SetIsKinematic(false);
    rigidbody->SetVelocity(GetTransform()->Forward() * speed);
  }
  if (eng::ParticleSystem* fx = muzzleFX.Get()) {
    eng::Transform* t = fx->GetTransform();
    // Once detached, the flash stays where the shot began instead of travelling with the bullet.
    if (t->Parent()) t->SetParent(nullptr, true);
    t->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
    fx->Play();
  }
}

void Bullet::OnDespawned() {
  ForgetBystanders();
}

void Bullet::SetTarget(eng::Object* target) {
  target_ = target;
}

void Bullet::ForgetBystanders() {
  for (auto& [own, other] : ignored_) {
    // Either collider may have been destroyed since the flight, so both references are checked
    // before the pair is restored.
    if (own && other) eng::Physics::IgnoreCollision(own.Get(), other.Get(), false);
  }
  ignored_.clear();
}

void Bullet::FixedUpdate() {
  // Velocity is rewritten each physics step, so a bump cannot slow or deflect the bullet, and a
  // speed changed by a shield takes effect here.
  if (rigidbody && !rigidbody->IsKinematic()) rigidbody->SetVelocity(GetTransform()->Forward() * speed);
}

void Bullet::OnCollisionEnter(const eng::Collision& collision) {
  if (stopped_ || !rigidbody || rigidbody->IsKinematic()) return;
  eng::Object* other = collision.GetObject();
  if (!other) return;
  if (other->CompareTag("Shield")) {
    speed = kShieldSpeed;
    return;
  }
  const int layer = other->Layer();
  if (layer == kContestantLayer || layer == kDamagableLayerA || layer == kDamagableLayerB) {
    eng::Object* root = other->GetTransform()->Root()->GetObject();
    // Only contestants other than the chosen target are passed through; with no target set, the
    // first one met is hit.
    if (layer == kContestantLayer && target_ && root != target_.Get() && collision.collider &&
        collision.thisCollider) {
      // A bystander: fly through it.
      eng::Physics::IgnoreCollision(collision.thisCollider, collision.collider, true);
      ignored_.emplace_back(collision.thisCollider, collision.collider);
      return;
    }
    if (auto* target = root->GetComponent<IDamagable>()) {
      // A collision may carry no contact points, in which case the bullet's own position stands
      // in.
      const eng::Vec3 point =
          collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform()->Position();
      target->Damage(GetObject(), GetTransform()->Forward() * speed, point, other->GetTransform());
    }
  }
  Stop();
}

void Bullet::Stop() {
  // The flag and the kinematic body both make OnCollisionEnter return early, so one shot cannot
  // deal damage twice while it waits.
  stopped_ = true;
  rigidbody->SetIsKinematic(true);
  eng::Ref<Bullet> self(this);
  const uint32_t serial = serial_;
  eng::Invoke(
      this,
      [self, serial] {
        // A bullet parked and fired again meanwhile is a new shot.
        if (!self || self->serial_ != serial) return;
        // The body is made dynamic again before it is parked, undoing the freeze above.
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
    // A flash still parented to the bullet goes with it; a detached one would be left in the
    // scene, so it is destroyed here.
    if (!fx->GetTransform()->IsChildOf(GetTransform())) eng::Destroy(fx->GetObject());
  }
}

}  // namespace game
