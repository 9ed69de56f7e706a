// PushableBox: a wooden crate on the red-light field — contestants shove it, it hides them from the
// doll, and a blast or a heavy impact breaks it into planks.
#pragma once

#include <string>
#include <vector>

#include "characters/i_damagable.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/physics/physics_listener.h"
#include "modes/redlight/rlgl_obstacle_hooks.h"

namespace eng {
class AudioSource;
class BoxCollider;
class Rigidbody;
}  // namespace eng

namespace game {

/// On the crate's root: a dynamic Rigidbody, a BoxCollider, tagged "Pushable", usually on the obstacle
/// layer so it is cover. The fragments are hidden plank bodies below it. It breaks once, on `Damage`
/// or when something on layer 8 runs into it: the planks fly apart from the hit, and they and the
/// crate go to layer 2 ("Ignore Raycast"), so nothing of it blocks the doll's sight any longer.
class PushableBox : public eng::Behaviour,
                    public eng::PhysicsListener,
                    public IDamagable,
                    public IPushableBox {
 public:
  /// Layer of the things whose impact breaks a crate, and the layer a broken crate goes to.
  static constexpr int kBreakerLayer = 8;
  static constexpr int kBrokenLayer = 2;
  /// The plank burst: its reach and its lift.
  static constexpr float kBurstRadius = 30.0f;
  static constexpr float kBurstUpwardsModifier = 3.0f;
  /// Seconds after creation before a moving crate scrapes, and how long the scrape outlasts a stop.
  static constexpr float kQuietStart = 2.0f;
  static constexpr float kScrapeTail = 0.2f;
  /// Reach of the break sound, units.
  static constexpr float kBreakSoundDistance = 30.0f;

  PushableBox() { SetCallbacks(kFixedUpdate); }
  std::string TypeName() const override { return "PushableBox"; }

  // [SECTION] Authored
  /// The crate's body (its own when unset) and box collider (found when unset).
  eng::Ref<eng::Rigidbody> rigidbody;
  eng::Ref<eng::BoxCollider> collider;
  /// The planks it breaks into (kinematic until then; their objects may start hidden).
  std::vector<eng::Ref<eng::Rigidbody>> fragments;
  /// Shove strength (force per second of contact) and the planks' burst.
  float pushForce = 50.0f;
  float explosionForce = 200.0f;
  /// The scraping loop while it slides; it also plays the break.
  eng::Ref<eng::AudioSource> audioSource;

  // [SECTION] State
  bool IsBroken() const { return isBroken; }
  eng::Rigidbody* Body() const;

  // [SECTION] IPushableBox
  bool IsTouchingOrInside(const eng::Vec3& position) const override;
  void PushForward(const eng::Vec3& direction) override;

  /// Breaks it at `position`; false when it was broken already.
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void Break(const eng::Vec3& at);

  double stopableTime = 0.0;
  double startTime = 0.0;
  bool isBroken = false;
};

}  // namespace game
