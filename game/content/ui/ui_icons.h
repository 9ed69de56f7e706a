// UI icons drawn by code: coins, keys, buttons' pictograms, stars, the tutorial hand, effects, and
// the reward icons of hats, skins, pets and skills.
#pragma once

#include "eng/ui/sprite.h"

namespace game::ui_icons {

/// Texels per side of every icon; sprites use 1 texel per canvas unit.
inline constexpr int kIconSize = 256;

// Pictograms: made on first use and shared; painted when first drawn.
const eng::Sprite& Coin();
/// Three stacked coins (the lucky wheel's coin prize).
const eng::Sprite& CoinStack();
/// Golden key, or its empty dark silhouette.
const eng::Sprite& Key(bool collected);
const eng::Sprite& Gear();
/// A film-camera badge with a play triangle: "watch a video".
const eng::Sprite& Video();
const eng::Sprite& Gift();
const eng::Sprite& Wheel();
const eng::Sprite& Shirt();
/// A pointing hand (the tutorial hand).
const eng::Sprite& Hand();
const eng::Sprite& Star(bool filled);
const eng::Sprite& Close();
/// A red cross badge for the lose screen.
const eng::Sprite& Eliminated();
/// A soft sunburst for celebrations (white, tinted by the image colour).
const eng::Sprite& Rays();
/// Shop item background, normal or selected.
const eng::Sprite& ShopBackground(bool selected);

/// Reward icons by id, a new texture on every call, painted when first drawn (any id >= 0; the catalogue
/// decides how many exist).
eng::Sprite Hat(int id);
eng::Sprite Skin(int id);
eng::Sprite Pet(int id);
eng::Sprite Skill(int id);

}  // namespace game::ui_icons
