// LookAtCamera: copying the camera's facing every frame.
#include "characters/look_at_camera.h"

#include "eng/core/transform.h"
#include "eng/render/camera.h"

namespace game {

void LookAtCamera::Start() {
  camera_ = eng::Camera::Main();
}

void LookAtCamera::Update() {
  if (const eng::Camera* c = camera_.Get()) GetTransform()->SetForward(c->GetTransform()->Forward());
}

}  // namespace game
