// UI icons drawn by code: coins, keys, buttons' pictograms, stars, the tutorial hand, effects, and
// the reward icons of hats, skins, pets and skills.
#pragma once

#include "eng/ui/sprite.h"

namespace game::ui_icons {

/// Texels per side of every icon; sprites use 1 texel per canvas unit.
inline constexpr int kIconSize = 256;

// Each call draws a fresh sprite (callers keep it; DataTexture and the layouts draw each once).
eng::Sprite Coin();
/// Three stacked coins (the lucky wheel's coin prize).
eng::Sprite CoinStack();
/// Golden key, or its empty dark silhouette.
eng::Sprite Key(bool collected);
eng::Sprite Gear();
/// A film-camera badge with a play triangle: "watch a video".
eng::Sprite Video();
eng::Sprite Gift();
eng::Sprite Wheel();
eng::Sprite Shirt();
/// A pointing hand (the tutorial hand).
eng::Sprite Hand();
eng::Sprite Star(bool filled);
eng::Sprite Close();
/// A red cross badge for the lose screen.
eng::Sprite Eliminated();
/// A soft sunburst for celebrations (white, tinted by the image colour).
eng::Sprite Rays();
/// Shop item background, normal or selected.
eng::Sprite ShopBackground(bool selected);

/// Reward icons by id (any id >= 0 draws; the catalogue decides how many exist).
eng::Sprite Hat(int id);
eng::Sprite Skin(int id);
eng::Sprite Pet(int id);
eng::Sprite Skill(int id);

}  // namespace game::ui_icons
