// MaterialModifier: one colour override on creation.
#include "characters/material_modifier.h"

#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"

namespace game {

// Overrides the renderer's base colour once, at creation, through a property block, and does
// nothing without a mesh renderer.
void MaterialModifier::Awake() {
  eng::MeshRenderer* r = GetObject()->GetComponent<eng::MeshRenderer>();
  if (!r) return;
  eng::MaterialPropertyBlock block;
  // Read first so that overrides already in the block survive the write back.
  r->GetPropertyBlock(block);
  block.SetColor("_BaseColor",
                 isRandom ? eng::Random::Global().ColorHsv(0, 1, 0.25f, 0.25f, 0.87f, 0.87f) : mainColor);
  r->SetPropertyBlock(block);
}

}  // namespace game
