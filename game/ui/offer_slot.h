// A level's side offers (more time and the other helps): where they sit on and off screen, whether one
// can still be taken, and retiring a spent one.
#pragma once

namespace eng {
class Button;
}

namespace game {
namespace hud {

/// Anchored x of a side offer on screen and off it (it slides out by its own width).
inline constexpr float kOfferOnScreenX = 0.0f;
inline constexpr float kOfferOffScreenX = 145.0f;

}  // namespace hud

/// The offer can still be taken: it is pressable, or there is no button (tools and tests grant it
/// directly).
bool OfferOpen(const eng::Button* button);
/// A spent offer: no longer pressable and slid off screen (nothing without a button).
void RetireOffer(eng::Button* button);

}  // namespace game
