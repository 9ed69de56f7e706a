// Bullet: the pooled projectile the doll (and the armed guards) fire; flies straight and hurts what it hits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/physics/physics_listener.h"
#include "eng/pool/poolable.h"

namespace eng {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace eng

namespace game {

/// Lives on the root of a bullet template with a non-kinematic Rigidbody and a collider, tagged
/// "Bullet". Spawn it from the pool rotated to look along its flight; it despawns itself after
/// `maxAliveTime` seconds or shortly after hitting something.
///
/// A hit on an object tagged "Shield" speeds the bullet up to 100 units/s and it flies on. A hit on
/// layer 7 (contestants), 3 or 12 damages the IDamagable on the hit object's root with the bullet's
/// velocity as the force. Any other hit (and those) stops the bullet: kinematic at once, back in the
/// pool 0.5 s later.
///
/// The bullet hurts whatever it touches first, the contestant it was aimed at or not. Fast shots do
/// not rely on contacts alone: every physics step the bullet looks along the way it is about to fly
/// and takes the first thing there as its hit, so it cannot skip through a contestant between steps.
class Bullet : public eng::Behaviour, public eng::PhysicsListener, public eng::IPoolable {
 public:
  Bullet() { SetCallbacks(kFixedUpdate); }
  std::string TypeName() const override { return "Bullet"; }

  /// Layers whose roots are damaged on contact.
  static constexpr int kContestantLayer = 7;
  static constexpr int kDamagableLayerA = 3;
  static constexpr int kDamagableLayerB = 12;
  /// Speed after glancing off a shield, units/s.
  static constexpr float kShieldSpeed = 100.0f;
  /// Seconds a stopped bullet lies before it goes back to the pool.
  static constexpr float kStoppedLife = 0.5f;

  /// The body moved every physics step (found on the object when unset).
  eng::Ref<eng::Rigidbody> rigidbody;
  /// Current speed, units/s.
  float speed = 50.0f;
  /// Seconds a fired bullet lives.
  float maxAliveTime = 10.0f;
  /// Muzzle flash: detached on the first shot and replayed where each shot starts (may be null).
  eng::Ref<eng::ParticleSystem> muzzleFX;

  float PresetSpeed() const { return presetSpeed; }
  /// Returns the bullet to the pool (destroys it when it did not come from one).
  void Despawn();
  void OnSpawned() override;
  void OnDespawned() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  /// What touching `other` (through its `collider`) at `point` does: true when the bullet stops there.
  bool Hit(eng::Object* other, eng::Collider* collider, const eng::Vec3& point);
  /// Looks `distance` ahead along the flight; a hit there ends the flight at the hit point.
  void SweepAhead(float distance);
  void Stop();

  float presetSpeed = 50.0f;
  bool stopped_ = false;
  uint32_t serial_ = 0;
  eng::Ref<eng::Collider> ownCollider_;
  /// Shields already passed on this flight (looked past by the sweep).
  std::vector<eng::Ref<eng::Collider>> shieldsPassed_;
};

}  // namespace game
