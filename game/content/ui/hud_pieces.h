// Pieces the games' in-play displays share: the dark rounded panel behind a readout, the square help
// offer that slides in from the right edge, and the countdown panel.
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/math.h"

namespace eng {
class Button;
class Object;
class Text;
class UIImage;
}  // namespace eng

namespace game::hud_pieces {

/// A see-through dark pill behind a readout.
eng::UIImage* Panel(eng::Object* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                    eng::Vec2 size);
/// A 140-unit square offer anchored at the right edge at height `y`, off screen at x 145 until the level
/// slides it in: child 0 the video badge, then the caption.
eng::Button* SideOffer(eng::Object* parent, const std::string& name, const std::string& caption,
                       eng::Color color, float y);
/// The countdown under the top bar, showing `seconds` (the text is the panel's only child).
eng::Text* Clock(eng::Object* canvas, float seconds);

}  // namespace game::hud_pieces
