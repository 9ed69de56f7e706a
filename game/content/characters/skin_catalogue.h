// The game's wearable catalogue: every tracksuit, printed number, face, hat, mask and pet of the art,
// with their icons and templates.
#pragma once

#include "data/data_texture_skin.h"

namespace game {

/// How many contestant numbers the catalogue prints (more than any scene's bots plus the player).
inline constexpr int kContestantNumberCount = 456;

/// The number printed for pool index `index`: the player's index 0 wears 456, every other index its own
/// value.
int PrintedContestantNumber(int index);

/// The catalogue, built on first use and kept for the process (its templates live as long). The main
/// scene hands it to the player data store and sets the game manager's number pool from
/// numberTextureCount.
const DataTextureSkin& DefaultSkinCatalogue();

}  // namespace game
