// Rigidbody: makes its object (and the colliders on it and below it) a simulated or kinematic body.
//
// Dynamic bodies move under gravity, forces and contacts; after each fixed step their object's
// transform is written back. Kinematic bodies move only when told (MovePosition/MoveRotation or their
// transform) and push dynamic bodies out of the way. The colliders that move with the body are found
// on its object and below it, down to the next Rigidbody.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"

namespace eng {

namespace detail {
struct BodyState;
}  // namespace detail

/// How AddForce, AddForceAtPosition and AddTorque read their vector.
enum class ForceMode {
  Force,           ///< newtons, applied over the next fixed step (mass matters)
  Acceleration,    ///< units/s^2 over the next fixed step (mass ignored)
  Impulse,         ///< newton-seconds, at once (mass matters)
  VelocityChange,  ///< units/s, at once (mass ignored)
};

/// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;
  std::string TypeName() const override { return "Rigidbody"; }

  // [SECTION] Settings
  /// Mass in kilograms, > 0 (other values are logged and ignored). Default 1.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  /// Linear drag, >= 0: speed decays by a factor e^-drag per second. Default 0.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular drag, >= 0, same law for turning. Default 0.05.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// Kinematic bodies ignore forces and gravity and move only when moved. Switching keeps the pose;
  /// becoming dynamic starts from rest.
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  /// Off: the body's colliders make no contacts or trigger events (queries still see them).
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Shorthand for freezing (or freeing) all three rotation axes.
  bool FreezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // [SECTION] State
  /// Linear velocity in units/s (world). Setting wakes the body; kinematic bodies ignore it.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  /// Angular velocity in radians/s (world).
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& angularVelocity);
  /// The body's pose (a kinematic body's pending MovePosition/MoveRotation target, if any); setting
  /// teleports it (and its transform) at once.
  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  /// Centre of mass in world space.
  Vec3 WorldCenterOfMass() const;
  /// The point of the body's colliders nearest to `position` (its position when it has none).
  Vec3 ClosestPointOnBounds(const Vec3& position) const;

  // [SECTION] Forces
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Force in the body's local axes.
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Force applied at a world point (also turns the body).
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  /// Torque about world axes (N m for Force/Impulse; rad/s^2 or rad/s for Acceleration/VelocityChange).
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A push away from `explosionPosition`: along the line from the (lowered) centre to the body's
  /// closest point, of size `explosionForce` x (1 - distance / radius), nothing beyond `explosionRadius`
  /// (radius 0: full size at any distance). `upwardsModifier` lowers the centre by that many units for
  /// the direction only, which lifts bodies. Distance is measured from the true centre.
  void AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // [SECTION] Kinematic motion and sleep
  /// Kinematic: moves to `position` during the next fixed step, pushing what is in the way.
  /// Dynamic: teleports there keeping velocity.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  /// Engine-internal state.
  detail::BodyState* State() const { return state_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 private:
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace eng
