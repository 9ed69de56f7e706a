// AutoScrollUV: the per-frame texture offset.
#include "characters/auto_scroll_uv.h"

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/render/material_property_block.h"
#include "eng/render/render_component.h"

namespace game {

// Takes the material's own offset as the starting point, then adds speed times frame time on each
// update and writes the running sum to the renderer's property block.
void AutoScrollUV::Start() {
  eng::RenderComponent* r = GetObject()->GetComponent<eng::RenderComponent>();
  renderer_ = r;
  if (!r) return;
  if (const auto& material = r->SharedMaterial(targetMaterialSlot))
    offset = material->GetTextureOffset(propertyName);
}

void AutoScrollUV::Update() {
  eng::RenderComponent* r = renderer_.Get();
  if (!r || targetMaterialSlot < 0 || targetMaterialSlot >= r->MaterialCount()) return;
  offset += scrollSpeed * eng::Time::DeltaTime();
  eng::MaterialPropertyBlock block;
  // Loads the slot's current block first, so other overrides in it are kept when it is written
  // back.
  r->GetPropertyBlock(block, targetMaterialSlot);
  block.SetTextureOffset(propertyName, offset);
  r->SetPropertyBlock(block, targetMaterialSlot);
}

}  // namespace game
