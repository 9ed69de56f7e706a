// More pieces of the in-play displays (beside hud_pieces.h): the canvas order, where the side offers
// sit on and off screen, the extra-time caption and a hint across the screen.
#pragma once

#include <string>

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace game::hud {

/// Sort order of a level's canvas: over the menu screens (and their joystick), under the top bar.
inline constexpr int kHudSortOrder = 15;
/// Anchored x of a side offer on screen and off it (it slides out by its own width).
inline constexpr float kOfferOnScreenX = 0.0f;
inline constexpr float kOfferOffScreenX = 145.0f;

/// The caption of an extra-time offer: "+40s".
std::string ExtraTimeCaption(float seconds);
/// A hint across the screen: big outlined text on a panel, at `y` from the centre (the panel is the
/// text's parent).
eng::Text* Hint(eng::Object* canvas, const std::string& name, const std::string& text, float y);

}  // namespace game::hud
