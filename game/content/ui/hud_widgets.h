// The pieces every level's on-screen display is made of: translucent panels, the clock under the top
// bar, and the help offers that slide in from the right edge.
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

namespace game::hud {

/// Sort order of a level's canvas: over the menu screens (and their joystick), under the top bar.
inline constexpr int kHudSortOrder = 15;
/// Anchored x of a side offer on screen and off it (it slides out by its own width).
inline constexpr float kOfferOnScreenX = 0.0f;
inline constexpr float kOfferOffScreenX = 145.0f;

/// A translucent rounded panel (sliced pill) on the 1080x1920 reference.
eng::UIImage* Panel(eng::Object* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                    eng::Vec2 size);
/// The clock: a panel at the top centre, under the top bar, with its big "mm:ss" text.
eng::Text* Clock(eng::Object* canvas, float seconds);
/// A square offer anchored at the right edge, off screen (x 145): child 0 the video badge, then the
/// caption. It is no wider than the 145 units it slides out by, so it is fully hidden there.
eng::Button* SideOffer(eng::Object* parent, const std::string& name, const std::string& caption,
                       eng::Color color, float y);
/// The caption of an extra-time offer: "+40s".
std::string ExtraTimeCaption(float seconds);
/// A hint across the screen: big outlined text on a panel, at `y` from the centre.
eng::Text* Hint(eng::Object* canvas, const std::string& name, const std::string& text, float y);

}  // namespace game::hud
