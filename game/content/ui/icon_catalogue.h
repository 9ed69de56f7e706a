// The game's UI icon catalogue: coins, keys, shop backgrounds and reward icons, drawn by code.
#pragma once

#include "data/data_texture.h"

namespace game {

/// Builds a fresh catalogue; each icon is painted when it is first drawn.
DataTexture BuildIconCatalogue();
/// The catalogue built on first use and shared (main thread).
const DataTexture& IconCatalogue();

}  // namespace game
