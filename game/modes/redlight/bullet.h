// Bullet: the pooled projectile the doll (and the armed guards) fire; flies straight and hurts what it hits.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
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
/// A bullet fired at one contestant (`SetTarget`) passes through the other contestants in its way:
/// the doll shoots only those it saw moving, so a bystander standing still must not take the shot
/// meant for the one behind it.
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
  /// The contestant (root object) this shot is meant for; null hits whatever it meets. Set right
  /// after spawning; cleared by the next spawn.
  void SetTarget(eng::Object* target);
  eng::Object* Target() const { return target_.Get(); }

  void OnSpawned() override;
  void OnDespawned() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Stop();
  /// Stops ignoring the bystanders passed through on the last flight.
  void ForgetBystanders();

  float presetSpeed = 50.0f;
  bool stopped_ = false;
  uint32_t serial_ = 0;
  eng::Ref<eng::Object> target_;
  std::vector<std::pair<eng::Ref<eng::Collider>, eng::Ref<eng::Collider>>> ignored_;
};

}  // namespace game
