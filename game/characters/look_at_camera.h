// LookAtCamera: a billboard that faces the way the main camera looks.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Camera;
}

namespace game {

class LookAtCamera : public eng::Behaviour {
 public:
  std::string TypeName() const override { return "LookAtCamera"; }

 protected:
  /// Takes the main camera.
  void Start() override;
  /// Sets the object's forward to the camera's forward.
  void Update() override;

 private:
  eng::Ref<eng::Camera> camera_;
};

}  // namespace game
