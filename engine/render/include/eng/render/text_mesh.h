// TextMesh: text standing in the world (signs, the big field clock), drawn from a font's glyph atlas.
//
// The text lies in the object's XY plane and reads correctly from the -Z side (from a camera looking
// along +Z at it), like a quad. One em is `CharacterSize` world units tall.
#pragma once

#include <memory>
#include <string>

#include "eng/core/color.h"
#include "eng/render/font.h"
#include "eng/render/mesh.h"
#include "eng/render/render_component.h"

namespace eng {

/// Which point of the text block sits at the object's origin.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class TextMesh final : public RenderComponent {
 public:
  TextMesh();
  std::string TypeName() const override { return "TextMesh"; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  /// The font (bold DejaVu Sans by default); null keeps the current one.
  void SetFont(std::shared_ptr<Font> font);
  float CharacterSize() const { return characterSize_; }
  /// World units per em, > 0.
  void SetCharacterSize(float size);
  TextAnchor Anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor);
  TextAlign Alignment() const { return align_; }
  /// How lines of several-line text line up with each other.
  void SetAlignment(TextAlign align);
  /// Text colour (multiplies the material colour).
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Outline width as a fraction of the em (0 = none) and its colour.
  void SetOutline(float width, const Color& color);

  Bounds WorldBounds() const override;
  void Collect(detail::DrawCollector& out) override;
  /// The glyph mesh (rebuilt when the text or its layout changes).
  const std::shared_ptr<Mesh>& GetMesh() const;

 private:
  void Rebuild() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  float characterSize_ = 1;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextAlign align_ = TextAlign::Center;
  Color color_ = Color::White();
  float outlineWidth_ = 0;
  Color outlineColor_ = Color::Black();
  mutable std::shared_ptr<Mesh> mesh_;
  mutable bool dirty_ = true;
};

}  // namespace eng
