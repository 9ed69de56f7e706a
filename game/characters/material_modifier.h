// MaterialModifier: gives a renderer a random pastel colour (or an authored one) when it is made.
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/component.h"

namespace game {

/// Sets "_BaseColor" in the mesh renderer's property block: any hue at saturation 0.25 and value 0.87
/// when `isRandom`, else `mainColor`.
class MaterialModifier : public eng::Behaviour {
 public:
  MaterialModifier() { SetCallbacks(0); }
  std::string TypeName() const override { return "MaterialModifier"; }

  bool isRandom = true;
  eng::Color mainColor = eng::Color::White();

 protected:
  void Awake() override;
};

}  // namespace game
