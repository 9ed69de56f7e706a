// The game's one palette: warm sand and pastel arenas, a clear sky, bold accents, the tracksuit teal.
#pragma once

#include "eng/core/color.h"

namespace game::art {

using eng::Color;

namespace palette {
// Arenas
inline constexpr Color kSand = Color::FromHex(0xE9C98B);
// Being inline constexpr, these can be included by many source files without duplicate
// definitions, and they need no start-up code, so other static colours can be initialised from
// them in any order.
inline constexpr Color kSandDark = Color::FromHex(0xD4AE6C);
inline constexpr Color kPastelPink = Color::FromHex(0xF4A6B8);
inline constexpr Color kPastelBlue = Color::FromHex(0x9FD3F0);
inline constexpr Color kPastelMint = Color::FromHex(0xA8E6CF);
inline constexpr Color kPastelLilac = Color::FromHex(0xC9B6F2);
inline constexpr Color kPastelYellow = Color::FromHex(0xFFE8A3);
inline constexpr Color kSkyTop = Color::FromHex(0x4E9BEA);
inline constexpr Color kSkyHorizon = Color::FromHex(0xCDEBFA);
inline constexpr Color kCloud = Color::FromHex(0xFFFFFF);
// Contestants
inline constexpr Color kTeal = Color::FromHex(0x1F8A7A);
inline constexpr Color kTrimWhite = Color::FromHex(0xF7F7F2);
inline constexpr Color kShoeWhite = Color::FromHex(0xF2F2F0);
inline constexpr Color kSole = Color::FromHex(0xC9CDD2);
inline constexpr Color kInk = Color::FromHex(0x1B1B22);  ///< outlines, eyes, masks
// Guards and the doll
inline constexpr Color kGuardPink = Color::FromHex(0xD6246E);
// Worn on the guard's head part, where it sets the hood's opening off from the brighter hood.
inline constexpr Color kGuardPinkDark = Color::FromHex(0xA3184F);
// The doll's pinafore and the ties of its bunches. kMarbleColors repeats this value as a literal,
// so a change here does not reach the marbles.
inline constexpr Color kDollOrange = Color::FromHex(0xF28C28);
inline constexpr Color kDollYellow = Color::FromHex(0xFFD23F);
// Also entry 0 of kHairColors, which is the default hair of ContestantLook: changing it recolours
// the doll and those contestants together.
inline constexpr Color kHairBlack = Color::FromHex(0x242021);
inline constexpr Color kBlush = Color::FromHex(0xF59AA0);
inline constexpr Color kLipRed = Color::FromHex(0xD8384A);
// Accents (the UI uses the same: green go, red danger, yellow coins)
inline constexpr Color kGo = Color::FromHex(0x2EC27E);
// Used on props as well as for warnings: the finish line's checks, the mine's rim and lamp, the
// spinner and the tin lid's badge.
inline constexpr Color kDanger = Color::FromHex(0xE63946);
inline constexpr Color kCoin = Color::FromHex(0xFFC928);
inline constexpr Color kAccentBlue = Color::FromHex(0x3A86FF);
// Materials of things
inline constexpr Color kWoodLight = Color::FromHex(0xC98A50);
inline constexpr Color kWoodDark = Color::FromHex(0x8E5A32);
inline constexpr Color kMetal = Color::FromHex(0xB9C2CB);
// The darker partner of kMetal, for edges and bases that must stand out from it, such as the tin
// box's rim against its walls.
inline constexpr Color kMetalDark = Color::FromHex(0x6A7580);
// Paler than kMetal, so blades, spikes and the needle read apart from the metal parts beside them.
inline constexpr Color kSteelBlade = Color::FromHex(0xDDE4EA);
inline constexpr Color kCandy = Color::FromHex(0xD9A441);
// The candy slab's side walls, against kCandy on top, so the cracks between pieces show as darker
// lines.
inline constexpr Color kCandyDark = Color::FromHex(0xB07E2A);
inline constexpr Color kPaperBlue = Color::FromHex(0x2F6FD6);
inline constexpr Color kPaperRed = Color::FromHex(0xD63A3A);
// Given as components because it carries an alpha: at 0.35 it shows through when drawn with a
// blending material.
inline constexpr Color kGlass{0.75f, 0.93f, 1.0f, 0.35f};
inline constexpr Color kConcrete = Color::FromHex(0xBDB6AA);
// MoneyStackMesh alternates this with a 0.9 shade of itself to tell the layers apart.
inline constexpr Color kMoneyGreen = Color::FromHex(0x5DBB63);

/// Skin tones, light to dark.
inline constexpr Color kSkinTones[] = {Color::FromHex(0xF6D3B3), Color::FromHex(0xEDBF98),
                                       Color::FromHex(0xD79E72), Color::FromHex(0xA86E48),
                                       Color::FromHex(0x6E4530)};
/// Hair colours.
inline constexpr Color kHairColors[] = {kHairBlack,
                                        Color::FromHex(0x5A3A22),
                                        Color::FromHex(0x9A6333),
                                        Color::FromHex(0xE0B85C),
                                        Color::FromHex(0xC24A2C),
                                        Color::FromHex(0x8A8A8A)};
/// Marble colours, in the order the marble game lists them.
inline constexpr Color kMarbleColors[] = {
    Color::FromHex(0xE63946), Color::FromHex(0x3A86FF), Color::FromHex(0x2EC27E), Color::FromHex(0xFFC928),
    Color::FromHex(0x9B5DE5), Color::FromHex(0xF28C28), Color::FromHex(0x00BBF9)};
}  // namespace palette

}  // namespace game::art
