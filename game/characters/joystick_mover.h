// JoystickMover: drives the player from the on-screen "Movement" joystick through a capsule character
// controller, takes one-frame pushes from level objects, and briefly stops colliding with the movable
// objects it stands in so the player never sticks inside them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "characters/i_movable.h"
#include "characters/mover.h"

namespace eng {
class CharacterController;
class Collider;
class Joystick;
}  // namespace eng

namespace game {

/// `rotationSpeed` is an exponential turning rate per second: each frame the facing closes the fraction
/// 1 - e^(-rotationSpeed x dt) of the gap (at the default 180 the turn is practically immediate).
class JoystickMover : public Mover, public IMovable {
 public:
  static constexpr int kOverlapCapacity = 256;

  JoystickMover();
  std::string TypeName() const override { return "JoystickMover"; }

  /// True when the stored flag is set or the controller exists and is enabled: a player with an
  /// enabled controller can always be steered (levels freeze it by disabling the controller or the
  /// joystick).
  bool CanMove() const override;

  /// One joystick step (call once per frame from the player's own per-frame hook): any deflection moves
  /// at full speed, "Run" follows it, then the controller moves and the facing turns.
  void OnUpdate();
  /// Moves the controller by (motion + gravity + pushes) x frame time when it may move, else by the
  /// pushes alone; pushes are then cleared. A disabled controller cannot sweep: the pushes then move the
  /// object directly.
  /// @param motion units/s
  void UpdateMove(const eng::Vec3& motion);
  /// Turns towards the joystick direction (only when it may move and the direction is not zero).
  void Rotate(const eng::Vec3& joystickMotion);
  /// A push for the next move only, units/s; pushes in one frame add up.
  void Move(const eng::Vec3& direction) override;
  /// Stops collisions between the controller and the non-static colliders overlapping its lower body.
  void PreCharacterControllerUpdate();
  /// Restores the collisions the last PreCharacterControllerUpdate stopped.
  void PostCharacterControllerUpdate();

  const eng::Vec3& OuterMotion() const { return outerMotion; }
  void SetOuterMotion(const eng::Vec3& motion) { outerMotion = motion; }
  eng::Joystick* Joystick() const;
  void SetJoystick(eng::Joystick* stick) { joystick = stick; }
  eng::CharacterController* Controller() const;
  /// Colliders whose collisions are off during the current move.
  const std::vector<eng::Collider*>& IgnoredColliders() const { return ignoredColliders; }

  // [SECTION] Authored
  /// When not set, the controller on the object.
  eng::Ref<eng::CharacterController> characterController;
  /// Reverses the joystick direction.
  bool invert = false;

 protected:
  void Awake() override;
  /// Takes the UI's "Movement" joystick.
  void Start() override;

 private:
  eng::Ref<eng::Joystick> joystick;
  eng::Quat currentRotation{1, 0, 0, 0};
  eng::Vec3 outerMotion{0.0f};
  std::array<eng::Collider*, kOverlapCapacity> overlappingColliders{};
  int overlappingCollidersCount = 0;
  std::vector<eng::Collider*> ignoredColliders;
};

}  // namespace game
