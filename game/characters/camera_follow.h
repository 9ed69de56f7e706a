// CameraFollow: a camera rig that keeps its offset from one body and carries the main camera with it.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class Transform;
}

namespace game {

class LevelManager;

/// When it starts it remembers its offset from `TransCharacter` and puts the main camera where it is;
/// after every frame's updates, unless the level is lost, it follows the body and the camera follows it.
class CameraFollow : public eng::Behaviour {
 public:
  CameraFollow() { SetCallbacks(kLateUpdate); }
  std::string TypeName() const override { return "CameraFollow"; }

  eng::Ref<eng::Transform> TransCharacter;
  /// The level whose result stops the rig; when not set, the current level manager.
  eng::Ref<LevelManager> lvl;
  const eng::Vec3& Offset() const { return offset; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void PlaceMainCamera();
  eng::Vec3 offset{0.0f};
};

}  // namespace game
