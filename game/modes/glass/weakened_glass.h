// WeakenedGlass: the panel of a row that shatters under whatever lands on it.
#pragma once

#include <string>
#include <vector>

#include "characters/i_damagable.h"
#include "eng/physics/physics_listener.h"
#include "modes/glass/glass.h"

namespace eng {
class Object;
class Rigidbody;
}  // namespace eng

namespace game {

/// Holds the intact model (`okayGlass`, which carries the solid box) and the hidden shattered one
/// (`brokenGlass`) whose shards are kinematic bodies until the panel breaks; then they fall freely.
/// Breaking is one-way: a second hit replays the sound and pushes the shards that are still there, but
/// the intact model is gone after the first.
class WeakenedGlass : public Glass, public IDamagable, public eng::PhysicsListener {
 public:
  std::string TypeName() const override { return "WeakenedGlass"; }

  // [SECTION] Authored
  /// Downward push on the shards when a body lands.
  float force = 10.0f;
  /// Seconds a shard falls before it is removed (it has left the view by then).
  float shardLifetime = 5.0f;
  std::vector<eng::Ref<eng::Rigidbody>> rigidbodies;
  eng::Ref<eng::Object> brokenGlass;
  eng::Ref<eng::Object> okayGlass;

  bool IsBroken() const { return isBroken_; }

  /// Shatters: the break sound, the shattered model in place of the intact one, and every shard let go
  /// with `force` applied at `position`. Always true.
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;
  /// Anything landing on the panel breaks it, pushed down from the first contact point.
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  bool isBroken_ = false;
};

}  // namespace game
