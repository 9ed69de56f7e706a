// CameraFollow: the rig's offset and the main camera riding on it.
#include "characters/camera_follow.h"

#include "characters/camera_controller.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/render/camera.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"

namespace game {
namespace {

// Measures the rig's offset from the body once at the start, then after each frame's updates moves
// the rig and copies its position and rotation to the main camera. That camera is looked up at
// every placement, from the game manager's controller first and the engine's main camera
// otherwise.
eng::Transform* MainCameraTransform() {
  const GameManager* gm = GameManager::Instance();
  if (auto* cc = gm ? dynamic_cast<CameraController*>(gm->MainCamera()) : nullptr) {
    if (cc->Camera()) return cc->Camera()->GetTransform();
  }
  eng::Camera* main = eng::Camera::Main();
  return main ? main->GetTransform() : nullptr;
}

}  // namespace

void CameraFollow::Start() {
  if (!lvl) lvl = LevelManager::Instance();
  if (const eng::Transform* body = TransCharacter.Get())
    offset = GetTransform()->Position() - body->Position();
  PlaceMainCamera();
}

void CameraFollow::LateUpdate() {
  const LevelManager* level = lvl.Get();
  // Returns before either is placed, so a loss leaves both rig and camera where they were.
  if (level && level->Result() == LevelResult::Lose) return;
  if (const eng::Transform* body = TransCharacter.Get())
    GetTransform()->SetPosition(body->Position() + offset);
  PlaceMainCamera();
}

void CameraFollow::PlaceMainCamera() {
  if (eng::Transform* cam = MainCameraTransform()) {
    cam->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
  }
}

}  // namespace game
