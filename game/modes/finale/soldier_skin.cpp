// SoldierSkin: the coverall colours.
#include "modes/finale/soldier_skin.h"

#include "data/data_texture_skin.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"

namespace game {

// Recolours guards by skin id from a small palette filled at construction. ChangeSkin lets the
// base store the id, then tints each renderer, while SkinCountOf tells callers how many ids are
// distinct.
SoldierSkin::SoldierSkin()
    : coveralls{eng::Color::FromHex(0xD6246E), eng::Color::FromHex(0xB8195A), eng::Color::FromHex(0xE04A86),
                eng::Color::FromHex(0x9E1F5C)} {}

void SoldierSkin::ChangeSkin(int id) {
  // The base records the id (it has no catalogue of textures to apply).
  SkinChanger::ChangeSkin(id);
  if (coveralls.empty()) return;
  // With four colours, id 5 gives 5 % 4 = 1, the second colour.
  const eng::Color& color = coveralls[static_cast<size_t>(TypeSkin()) % coveralls.size()];
  for (const auto& ref : renderers) {
    eng::MeshRenderer* r = ref.Get();
    if (!r) continue;
    eng::MaterialPropertyBlock block;
    // Reading the block back first keeps other overrides on the renderer, since setting a block
    // replaces the whole of it.
    r->GetPropertyBlock(block);
    block.SetColor("_BaseColor", color);
    r->SetPropertyBlock(block);
  }
}

int SkinCountOf(const SkinChanger* skin) {
  // The cast yields null for a null skin or another type, so both fall through to the checks
  // below.
  if (const auto* guard = dynamic_cast<const SoldierSkin*>(skin); guard && !guard->coveralls.empty()) {
    return static_cast<int>(guard->coveralls.size());
  }
  if (skin && skin->dataTextureSkin && !skin->dataTextureSkin->skinTextures.empty()) {
    return static_cast<int>(skin->dataTextureSkin->skinTextures.size());
  }
  return 1;
}

}  // namespace game
