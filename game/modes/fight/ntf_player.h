// NTFPlayer: the player of the night-time fight — the joystick, the camera behind it, and the power-ups
// (shield, sword, speed).
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "modes/fight/ntf_character.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace game {

class JoystickMover;

class NTFPlayer : public NTFCharacter {
 public:
  std::string TypeName() const override { return "NTFPlayer"; }

  // [SECTION] Authored
  /// Shown while the shield power-up protects the player.
  eng::Ref<eng::Object> shield;
  std::vector<eng::Ref<KillingKnife>> swords;
  eng::Ref<JoystickMover> joystickMover;
  /// Local position: the camera's offset; local rotation: the camera's.
  eng::Ref<eng::Transform> cameraPosition;
  int cameraSpeed = 5;
  int cameraRotationSpeed = 60;

  bool IsCameraFollowing() const { return isCameraFollowing_; }
  void SetIsCameraFollowing(bool following) { isCameraFollowing_ = following; }
  bool IsShieldActive() const;
  bool HasSword() const { return hasSword_; }

  /// Walks with the joystick at the current speed; the camera follows while told to.
  void OnUpdate() override;
  void Victory() override;
  /// Refused while the shield is up.
  bool Die() override;
  void ActivateShield(bool isActive);
  /// Swaps the knife for one of the swords, drawn at random.
  void TakeSword();
  void SetSpeed(float value) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Ref<eng::Transform> camera_;
  bool isCameraFollowing_ = true;
  bool hasSword_ = false;
};

}  // namespace game
