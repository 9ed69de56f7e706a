// CameraController: catching up with the player, then locking on.
#include "characters/camera_controller.h"

#include "characters/character.h"
#include "eng/audio/audio_listener.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/render/camera.h"
#include "flow/level_manager.h"

namespace game {

// Following has two phases: the camera is damped towards the player plus offset until it equals
// that target, then it is placed directly on every late update. Turning following on clears
// positionReached and so returns to the first phase, while the listener tracks the player in
// either case.
eng::Camera* CameraController::Camera() const {
  return camera.Get();
}

void CameraController::SetIsFollowing(bool following) {
  isFollowing = following;
  if (following) positionReached = false;
}

void CameraController::LateUpdate() {
  const LevelManager* level = LevelManager::Instance();
  const Character* player = level ? level->Player() : nullptr;
  if (!player) return;
  const eng::Vec3 at = player->GetTransform()->Position();
  if (eng::AudioListener* listener = audioListener.Get()) listener->GetTransform()->SetPosition(at);
  if (!isFollowing) return;
  eng::Transform* t = camera ? camera->GetTransform() : GetTransform();
  const eng::Vec3 target = at + offset;
  if (positionReached) {
    // Here offset.y is a world height, not added to the player's: with the player at 2 and an
    // offset of 9 the camera sits at 9.
    t->SetPosition({target.x, offset.y, target.z});
    return;
  }
  eng::Vec3 next = eng::SmoothDamp(t->Position(), target, velocity, smoothTime, eng::Time::DeltaTime());
  next.z = target.z;
  t->SetPosition(next);
  if (next == target) positionReached = true;
}

}  // namespace game
