// Shop icons of the wearables, painted by code when first drawn: tracksuits from their colourways, hats,
// masks and pets drawn from their meshes.
#pragma once

#include <string>

#include "content/art/art_textures.h"
#include "eng/render/mesh.h"
#include "eng/ui/sprite.h"

namespace game {

/// A tracksuit jacket in the colourway's colours on a clear background.
/// @param size icon side in pixels, 16..1024
eng::Sprite SkinIcon(const art::Colorway& colors, int size = 128);
/// The mesh seen from the front, a little from above and to the side, flat-shaded in its vertex colours
/// and fitted to the icon. An empty mesh gives a clear icon.
/// @param size icon side in pixels, 16..1024
eng::Sprite MeshIcon(const eng::Mesh& mesh, const std::string& name, int size = 128);

}  // namespace game
