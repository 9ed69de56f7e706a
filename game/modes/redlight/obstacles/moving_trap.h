// MovingTrap: a saw running back and forth on a rail across the red-light field.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class AudioSource;
class Rigidbody;
}  // namespace eng

namespace game {

/// On the saw's kinematic Rigidbody with a trigger collider. The rail's ends are x offsets in the
/// parent's space (either order); the saw starts at a random point between them heading a random way
/// and turns round at each end. Whatever it touches whose root takes damage is hit, thrown along the
/// way the saw runs and upwards.
class MovingTrap : public eng::Behaviour, public eng::PhysicsListener {
 public:
  MovingTrap() { SetCallbacks(kFixedUpdate); }
  std::string TypeName() const override { return "MovingTrap"; }

  // [SECTION] Authored
  /// Units/s; its size is kept, its sign (the heading) is drawn on creation.
  float speed = 3.0f;
  /// The rail's ends: x in the parent's space.
  float leftBound = -4.0f;
  float rightBound = 4.0f;
  /// Plays the hit sound.
  eng::Ref<eng::AudioSource> audioSource;
  /// Size of the hit: (heading x force, 2 x force, 0).
  float force = 50.0f;

  // [SECTION] State
  /// The rail's world end points, left.x <= right.x.
  const eng::Vec3& LeftPos() const { return leftPos; }
  const eng::Vec3& RightPos() const { return rightPos; }
  float Speed() const { return speed; }
  eng::Rigidbody* Body() const;

  void OnTriggerEnter(eng::Collider* other) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  eng::Ref<eng::Rigidbody> rigidbody;
  eng::Vec3 leftPos{0.0f};
  eng::Vec3 rightPos{0.0f};
};

}  // namespace game
