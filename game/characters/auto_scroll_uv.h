// AutoScrollUV: scrolls a texture across a renderer (conveyor belts, water).
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class RenderComponent;
}

namespace game {

/// Moves the offset of `propertyName` on material slot `targetMaterialSlot` by `scrollSpeed` per
/// second of game time, through the renderer's property block (the shared material is left alone).
class AutoScrollUV : public eng::Behaviour {
 public:
  std::string TypeName() const override { return "AutoScrollUV"; }

  int targetMaterialSlot = 0;
  std::string propertyName = "_MainTex";
  eng::Vec2 scrollSpeed{0.0f, 1.0f};
  const eng::Vec2& Offset() const { return offset; }

 protected:
  /// Reads the starting offset from the slot's material.
  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::RenderComponent> renderer_;
  eng::Vec2 offset{0.0f};
};

}  // namespace game
