// Shared sprites and element builders of the game's screens.
#include "content/ui/ui_style.h"

#include <algorithm>

#include "content/ui/painted_icons.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"

namespace game::ui_style {
namespace {

using eng::Color;
using eng::Vec2;

// The texture is square and nine-sliced, so buttons of different sizes share it: the corners keep
// their shape and only the middle stretches.
constexpr int kButtonTexels = 128;
constexpr float kButtonRadius = 40.0f;
// The height of the darker strip under the face. The builders below also shift labels and icons up
// by half of it, so a change here moves button contents too.
constexpr float kButtonLip = 14.0f;

}  // namespace

// Painted on the first call and kept for the rest of the run, so the reference stays valid. The
// shading is done in greys because the image colour multiplies it: one texture gives a green, blue
// or violet button, each with its own darker lip.
const eng::Sprite& ButtonSprite() {
  // The second border value covers the corner radius plus the lip (40 + 14 = 54), so the lip is
  // never stretched when a button grows taller. The other three are the radius plus 2 texels of
  // margin.
  static const eng::Sprite sprite = PaintedIconSprite(
      kButtonTexels, kButtonTexels, "button",
      [](eng::ImagePainter& p) {
        const float s = static_cast<float>(kButtonTexels);
        // The lip: the whole body in a darker shade, then the face above it.
        p.Fill(Shape::Box({s / 2, s / 2}, {s, s}, kButtonRadius), Color(0.62f, 0.62f, 0.62f, 1));
        // The face is 128 - 14 = 114 texels high and centred at 57, so it covers 0 to 114 and
        // leaves the last 14 texels of the dark body showing as the lip.
        const Shape face = Shape::Box({s / 2, (s - kButtonLip) / 2}, {s, s - kButtonLip}, kButtonRadius);
        p.FillGradient(face, Color::White(), Color(0.86f, 0.86f, 0.86f, 1));
        // A highlight 18 texels down, inside the 42-texel border of that edge, so it widens with
        // the button but keeps its thickness.
        p.Fill(Shape::Capsule({kButtonRadius, 18}, {s - kButtonRadius, 18}, 5), Color(1, 1, 1, 0.55f));
      },
      eng::Vec4(kButtonRadius + 2, kButtonRadius + kButtonLip, kButtonRadius + 2, kButtonRadius + 2));
  return sprite;
}

const eng::Sprite& PanelSprite() {
  static const eng::Sprite sprite = PaintedIconSprite(
      128, 128, "panel",
      [](eng::ImagePainter& p) {
        // The corner radius of 44 stays inside the 48-texel border, which leaves a plain 32-texel
        // middle to stretch.
        p.Fill(Shape::Box({64, 64}, {128, 128}, 44), Color::White());
      },
      eng::Vec4(48.0f));
  return sprite;
}

const eng::Sprite& PillSprite() {
  static const eng::Sprite sprite = PaintedIconSprite(
      128, 128, "pill",
      [](eng::ImagePainter& p) {
        // With a radius of 60 and borders of 62, only a 4-texel core stretches; the rest is the
        // round ends.
        p.Fill(Shape::Box({64, 64}, {128, 128}, 60), Color::White());
      },
      eng::Vec4(62.0f));
  return sprite;
}

// Unlike the shared sprites above, this calls the painter each time and returns the sprite by
// value, so a caller should keep the result rather than ask for it again.
eng::Sprite Gradient(Color top, Color bottom, const std::string& name) {
  return PaintedIconSprite(4, 256, name, [top, bottom](eng::ImagePainter& p) {
    // The box overhangs the 4x256 texture on all sides (x from -2 to 6, y from -1 to 257), so its
    // edges fall outside and the border texels get full colour.
    p.FillGradient(Shape::Box({2, 128}, {8, 258}), top, bottom);
  });
}

eng::RectTransform* Place(eng::Object* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                          Vec2 pivot) {
  eng::RectTransform* rect = eng::UIFactory::CreateRect(name, parent);
  rect->Place(anchor, position, size, pivot);
  return rect;
}

eng::RectTransform* Fill(eng::Object* parent, const std::string& name) {
  eng::RectTransform* rect = eng::UIFactory::CreateRect(name, parent);
  rect->Stretch();
  return rect;
}

eng::UIImage* Image(eng::Object* parent, const std::string& name, const eng::Sprite& sprite, Color color,
                    Vec2 anchor, Vec2 position, Vec2 size) {
  eng::UIImage* image = eng::UIFactory::CreateImage(name, parent, color);
  image->SetSprite(sprite);
  // Sprites without a border keep the image type the factory gave them.
  if (sprite.HasBorder()) image->SetType(eng::ImageType::Sliced);
  // Decorations must not take the pointer, or an icon lying on a button would stand between the
  // tap and the button. A caller that needs taps turns this on again, as Panel does for its body.
  image->SetRaycastTarget(false);
  image->GetRectTransform()->Place(anchor, position, size);
  return image;
}

eng::Text* Label(eng::Object* parent, const std::string& name, const std::string& text, float fontSize,
                 Color color, Vec2 anchor, Vec2 position, Vec2 size) {
  eng::Text* label = eng::UIFactory::CreateText(name, parent, text, fontSize);
  label->GetRectTransform()->Place(anchor, position, size);
  label->SetColor(color);
  // Without wrapping, a text that is too long shrinks through the best fit below instead of
  // breaking onto a second line.
  label->SetWrap(false);
  // The lower bound is capped by fontSize so the range never turns around: 72 gives 24 to 72,
  // while 18 gives 18 to 18.
  label->SetBestFit(true, std::min(24.0f, fontSize), fontSize);
  // The outline grows with the font but is at least 3 units thick: 96 gives 6.72, and 38 would
  // give 2.66 and so gets 3.
  label->SetOutline(std::max(3.0f, fontSize * 0.07f), kInk);
  label->SetShadow({0.0f, std::max(3.0f, fontSize * 0.06f)}, Color(0, 0, 0, 0.4f));
  return label;
}

eng::Button* ChunkyButton(eng::Object* parent, const std::string& name, const std::string& label, Color color,
                          Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
  // Made with the factory rather than Image, because Image switches off the raycast target and the
  // button needs its body to receive taps.
  eng::UIImage* body = eng::UIFactory::CreateImage(name, parent, color);
  body->SetSprite(ButtonSprite());
  body->SetType(eng::ImageType::Sliced);
  body->GetRectTransform()->Place(anchor, position, size);
  auto* button = body->GetObject()->AddComponent<eng::Button>();
  // Callers pass an empty label when they put their own icon and text on the face. Otherwise the
  // label box leaves 30 units free on each side: a 420x180 button gets a 360x150 label.
  if (!label.empty()) {
    // The face sits above the lip: centre the label on the face.
    Label(body->GetObject(), "Text", label, fontSize, Color::White(), {0.5f, 0.5f}, {0.0f, kButtonLip * 0.5f},
          {size.x - 60.0f, size.y - kButtonLip - 16.0f});
  }
  return button;
}

eng::Button* IconButton(eng::Object* parent, const std::string& name, const eng::Sprite& icon, Color color,
                        const std::string& caption, Vec2 anchor, Vec2 position, float diameter) {
  eng::Button* button = ChunkyButton(parent, name, "", color, anchor, position, {diameter, diameter});
  Image(button->GetObject(), "Icon", icon, Color::White(), {0.5f, 0.5f}, {0.0f, kButtonLip * 0.5f},
        Vec2(diameter * 0.68f));
  // The caption hangs below the button: its 56-unit box is centred 34 under the bottom edge, which
  // leaves a gap of 6.
  if (!caption.empty()) {
    Label(button->GetObject(), "Caption", caption, 40.0f, Color::White(), {0.5f, 0.0f}, {0.0f, -34.0f},
          {diameter + 80.0f, 56.0f});
  }
  return button;
}

// The children are made back to front: shadow, rim, body. Content that callers add to the root
// afterwards therefore lies above the body.
PanelParts Panel(eng::Object* parent, const std::string& name, Vec2 size, Vec2 position, Color color) {
  eng::RectTransform* root = Place(parent, name, {0.5f, 0.5f}, position, size);
  Image(root->GetObject(), "Shadow", PanelSprite(), Color(0, 0, 0, 0.35f), {0.5f, 0.5f}, {0, -18}, size);
  Image(root->GetObject(), "Rim", PanelSprite(), kPanelEdge, {0.5f, 0.5f}, {0, 0}, size);
  // The body is 11 units smaller than the rim on each side and sits 5 lower, so the rim shows 16
  // units at the top and 6 at the bottom, like light from above.
  eng::UIImage* body =
      Image(root->GetObject(), "Body", PanelSprite(), color, {0.5f, 0.5f}, {0, -5}, size - Vec2(22.0f));
  body->SetRaycastTarget(true);
  return {root, body};
}

// Add the veil before the other elements of a screen: it covers the whole parent and catches taps,
// so anything made earlier would lie under it.
eng::UIImage* Veil(eng::Object* parent, Color color) {
  eng::UIImage* veil = eng::UIFactory::CreateImage("Veil", parent, color);
  veil->GetRectTransform()->Stretch();
  return veil;
}

}  // namespace game::ui_style
