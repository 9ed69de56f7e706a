// MaterialValueModifier: the ping-pong of one material value.
#include "characters/material_value_modifier.h"

#include "eng/core/object.h"
#include "eng/render/render_component.h"

namespace game {

// Bounces a number between two limits, one step per frame, and writes it to a material.
void MaterialValueModifier::Update() {
  value += speed;
  // With speed 0.1 and maximum 1, 0.95 becomes 1.05, is clamped to 1, then falls to 0.9.
  if (value > valueMax) {
    value = valueMax;
    speed = -speed;
  } else if (value < valueMin) {
    value = valueMin;
    speed = -speed;
  }
  eng::RenderComponent* r = GetObject()->GetComponent<eng::RenderComponent>();
  if (!r || r->MaterialCount() == 0) return;
  if (auto material = r->GetMaterial(targetMaterialSlot)) material->SetFloat(propertyName, value);
}

}  // namespace game
