// CameraController: the main camera's follow of the player, and its audio listener carried on the player.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class AudioListener;
class Camera;
}  // namespace eng

namespace game {

/// The game manager holds it as its main camera. After every frame's updates, while the level has a
/// player: the listener moves onto the player; when following, the camera smooth-damps towards
/// player + offset in x and y (depth snaps at once), and once it has arrived it is locked there with its
/// height fixed at the offset's height.
class CameraController : public eng::Behaviour {
 public:
  CameraController() { SetCallbacks(kLateUpdate); }
  std::string TypeName() const override { return "CameraController"; }

  /// The camera levels move and rotate directly.
  eng::Camera* Camera() const;
  bool IsFollowing() const { return isFollowing; }
  /// Turning following on starts a fresh catch-up.
  void SetIsFollowing(bool following);
  bool PositionReached() const { return positionReached; }

  // [SECTION] Authored
  eng::Ref<eng::Camera> camera;
  eng::Ref<eng::AudioListener> audioListener;
  eng::Vec3 offset{0.0f, 9.0f, -9.0f};
  float smoothTime = 0.05f;

 protected:
  void LateUpdate() override;

 private:
  bool isFollowing = false;
  eng::Vec3 velocity{0.0f};
  bool positionReached = false;
};

}  // namespace game
