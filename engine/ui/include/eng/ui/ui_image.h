// UI image: draws a sprite (or a plain colour) simply, nine-sliced, or partly filled.
#pragma once

#include <string>
#include <vector>

#include "eng/render/canvas2d.h"
#include "eng/ui/graphic.h"
#include "eng/ui/sprite.h"

namespace eng {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Fill origins. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: the corner
/// BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3. Radial180 and Radial360: the edge Bottom 0,
/// Left 1, Top 2, Right 3.
class UIImage : public Graphic {
 public:
  std::string TypeName() const override { return "UIImage"; }

  const Sprite& GetSprite() const { return sprite_; }
  /// Swaps the sprite (an empty sprite draws the plain colour).
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }

  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int FillOrigin() const { return fillOrigin_; }
  /// See the class comment; values outside the method's range wrap.
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float FillAmount() const { return fillAmount_; }
  /// 0..1 (clamped; NaN counts as 0).
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
  /// Sliced images draw their middle (default true).
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { fillCenter_ = on; }

  bool PreserveAspect() const { return preserveAspect_; }
  /// Simple and filled images keep the sprite's aspect, fitted inside the rectangle at the pivot.
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  /// Sizes the element to the sprite's texels / pixelsPerUnit (nothing without a sprite).
  void SetNativeSize();

  void Draw(UIDrawContext& ctx) override;
  /// The triangles the image draws for an element of `size` (draw space, y down), uncoloured.
  /// Exposed for checks of fills and slices.
  void BuildMesh(Vec2 size, std::vector<Vertex2D>& out) const;

 private:
  Rect AspectRect(Vec2 size) const;
  template <typename F>
  void ForEachSlice(Vec2 size, F&& emit) const;
  void BuildSliced(Vec2 size, std::vector<Vertex2D>& out) const;
  void BuildFilled(const Rect& area, std::vector<Vertex2D>& out) const;

  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  mutable std::vector<Vertex2D> scratch_;
};

}  // namespace eng
