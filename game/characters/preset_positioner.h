// PresetPositioner: puts an object at a stored placement when it is enabled.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"

namespace game {

class PresetPositioner : public eng::Behaviour {
 public:
  PresetPositioner() { SetCallbacks(0); }
  std::string TypeName() const override { return "PresetPositioner"; }

  /// Stores the current position and rotation (local or world by `isLocally`) and local scale.
  void SetPosition();

  eng::Vec3 presetPosition{0.0f};
  eng::Quat presetRotation{1, 0, 0, 0};
  eng::Vec3 presetScale{1.0f};
  /// Off: enabling leaves the object where it is.
  bool canSet = false;
  /// Position and rotation relative to the parent (else world); the scale is always local.
  bool isLocally = true;

 protected:
  void OnEnable() override;
};

}  // namespace game
