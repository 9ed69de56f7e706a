// MaterialValueModifier: swings a float property of a renderer's own material between two values.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class RenderComponent;
}

namespace game {

/// Every frame adds `speed` to `value` and reverses `speed` when the value passes `valueMin` or
/// `valueMax` (clamping it there), then writes it to `propertyName` of the renderer's own copy of
/// material slot `targetMaterialSlot`.
class MaterialValueModifier : public eng::Behaviour {
 public:
  std::string TypeName() const override { return "MaterialValueModifier"; }

  int targetMaterialSlot = 0;
  std::string propertyName = "_MainTex";
  float valueMin = 0.0f;
  float valueMax = 1.0f;
  /// Change per frame.
  float speed = 0.1f;
  float value = 0.0f;

 protected:
  void Update() override;
};

}  // namespace game
