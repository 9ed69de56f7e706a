// More pieces of the in-play displays (beside hud_pieces.h): the canvas order, the extra-time caption
// and a hint across the screen (where the side offers sit is in ui/offer_slot.h).
#pragma once

#include <string>

#include "ui/offer_slot.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace game::hud {

/// Sort order of a level's canvas: over the menu screens (and their joystick), under the top bar.
inline constexpr int kHudSortOrder = 15;

/// The caption of an extra-time offer: "+40s".
std::string ExtraTimeCaption(float seconds);
/// A hint across the screen: big outlined text on a panel, at `y` from the centre (the panel is the
/// text's parent).
eng::Text* Hint(eng::Object* canvas, const std::string& name, const std::string& text, float y);

}  // namespace game::hud
