// Graphic: a UI component that draws (image, raw image, text) and can be hit by the pointer.
#pragma once

#include <optional>
#include <string>

#include "eng/core/color.h"
#include "eng/render/rect.h"
#include "eng/ui/ui_component.h"

namespace eng {

class Canvas2D;

/// Everything a graphic needs to draw itself. Draw space: origin at the element's top-left corner,
/// x right, y down, canvas units; `canvas` already carries the transform to window pixels.
struct UIDrawContext {
  Canvas2D& canvas;
  /// The element's width and height in canvas units.
  Vec2 size;
  /// Product of the canvas groups above (0..1).
  float alpha = 1.0f;
  /// Window-pixel clip of the masks above, if any.
  std::optional<Rect> clip;
  /// Canvas units to window pixels along each axis (for pixel-exact outlines).
  float pixelScale = 1.0f;
};

class Graphic : public UIComponent {
 public:
  std::string TypeName() const override { return "Graphic"; }

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Alpha of the colour (what fades drive).
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  /// Whether the pointer can hit this graphic (default true). A hit needs no visible pixels: a
  /// fully transparent image still catches taps.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  /// Multiplier set by a selectable's colour transition (default white).
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  /// Colour with tint and group alpha applied.
  Color DrawColor(float groupAlpha) const;

  /// Submits the graphic. Called by the UI system in hierarchy order.
  virtual void Draw(UIDrawContext& ctx) = 0;
  /// Whether a point of the draw space (see UIDrawContext) inside the element counts as a hit.
  virtual bool HitTest(Vec2 /*drawPoint*/, Vec2 /*size*/) const { return true; }

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace eng
