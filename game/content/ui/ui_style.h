// The look shared by every screen: palette, chunky buttons, panels, labels, and the builders that
// put them together on the 1080x1920 reference canvas.
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/ui/sprite.h"

namespace eng {
class Button;
class Object;
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

namespace game::ui_style {

// [SECTION] Palette
inline constexpr eng::Color kGo = eng::Color::FromHex(0x34C759);
inline constexpr eng::Color kDanger = eng::Color::FromHex(0xFF3B5C);
inline constexpr eng::Color kCoin = eng::Color::FromHex(0xFFC83D);
inline constexpr eng::Color kAccent = eng::Color::FromHex(0x8E5CF7);
inline constexpr eng::Color kSky = eng::Color::FromHex(0x2F9BFF);
inline constexpr eng::Color kPanel = eng::Color::FromHex(0x2A2552);
inline constexpr eng::Color kPanelEdge = eng::Color::FromHex(0x4B43A0);
inline constexpr eng::Color kInk = eng::Color::FromHex(0x1A1030);
inline constexpr eng::Color kDim = eng::Color(0.04f, 0.02f, 0.1f, 0.72f);

// [SECTION] Sprites (white, tinted by the image colour; drawn once and shared)
/// A rounded button body with a darker lip along its bottom edge, nine-sliced.
const eng::Sprite& ButtonSprite();
/// A rounded panel body, nine-sliced.
const eng::Sprite& PanelSprite();
/// A fully rounded pill (radius = half its height up to 60 units), nine-sliced.
const eng::Sprite& PillSprite();
/// A vertical gradient (not tinted: draw it white), stretched over its rectangle.
eng::Sprite Gradient(eng::Color top, eng::Color bottom, const std::string& name);

// [SECTION] Builders
/// An element anchored at `anchor` of its parent (0,0 bottom-left .. 1,1 top-right).
eng::RectTransform* Place(eng::Object* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                          eng::Vec2 size, eng::Vec2 pivot = {0.5f, 0.5f});
/// An element stretched over its parent.
eng::RectTransform* Fill(eng::Object* parent, const std::string& name);
/// An image with `sprite` (sliced when it has a border); it does not catch the pointer.
eng::UIImage* Image(eng::Object* parent, const std::string& name, const eng::Sprite& sprite, eng::Color color,
                    eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size);
/// Bold text with a dark outline and shadow, sized to fit its rectangle from `fontSize` down.
eng::Text* Label(eng::Object* parent, const std::string& name, const std::string& text, float fontSize,
                 eng::Color color, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size);
/// A chunky button of `color` with an outlined label child "Text" (empty label: no child).
eng::Button* ChunkyButton(eng::Object* parent, const std::string& name, const std::string& label,
                          eng::Color color, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                          float fontSize = 72.0f);
/// A round icon button: a coloured disc with an icon and an optional caption below.
eng::Button* IconButton(eng::Object* parent, const std::string& name, const eng::Sprite& icon,
                        eng::Color color, const std::string& caption, eng::Vec2 anchor, eng::Vec2 position,
                        float diameter = 190.0f);
/// A panel: `root` holds a soft shadow, a lighter rim and the `body` (which catches taps).
struct PanelParts {
  eng::RectTransform* root;
  eng::UIImage* body;
};
PanelParts Panel(eng::Object* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position,
                 eng::Color color = kPanel);
/// A full-screen dark veil that catches taps (screens behind it cannot be pressed).
eng::UIImage* Veil(eng::Object* parent, eng::Color color = kDim);

}  // namespace game::ui_style
