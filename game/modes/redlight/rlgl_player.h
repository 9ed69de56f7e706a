// RLGLPlayer: the contestant the person steers with the on-screen joystick.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "modes/redlight/rlgl_character.h"

namespace game {

class JoystickMover;

/// Runs while the stick is pushed; a released stick freezes it in a random pose. While its shield
/// object is active it cannot die (bullets, stabs and the time-out kill all fail).
class RLGLPlayer : public RLGLCharacter {
 public:
  RLGLPlayer() = default;
  std::string TypeName() const override { return "RLGLPlayer"; }

  // [SECTION] Authored
  /// Found on the object when unset.
  eng::Ref<JoystickMover> joystickMover;
  /// Shown while the light is red.
  eng::Ref<eng::Object> doNotMoveIndicator;
  /// The player's marker.
  eng::Ref<eng::Object> indicator;
  /// The shield power-up's object (tagged "Shield").
  eng::Ref<eng::Object> shield;

  /// Shows or hides the shield (when there is one).
  void ActivateShield(bool active);
  bool IsShieldActive() const;

  bool IsInMotion() const override;
  bool IsTryingToStandUp() const override;
  /// Also sets the mover's speed (without the speed upgrade).
  void SetSpeed(float value) override;
  /// Only while moving; standing still clears "BoxAhead" instead.
  void UpdateFacingWall() override;
  void OnUpdate() override;
  /// Refused while the shield is up; afterwards the markers go and the footsteps stop.
  bool Die() override;
  /// Dances facing the camera.
  void Victory() override;

 protected:
  void Awake() override;

 private:
  /// The stick's deflection, 0..1.
  float StickDistance() const;
};

}  // namespace game
