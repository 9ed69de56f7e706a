// IconPainter: draws anti-aliased flat shapes (from signed distances) into RGBA pixels, for the UI
// icons and sprites made by code.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/render/rect.h"
#include "eng/ui/sprite.h"

namespace game {

/// A shape: signed distance in texels (negative inside) and the texel box it may touch.
struct Shape {
  std::function<float(eng::Vec2)> distance;
  eng::Rect bounds;

  static Shape Circle(eng::Vec2 centre, float radius);
  static Shape Ellipse(eng::Vec2 centre, eng::Vec2 radii);
  /// A box of `size` centred at `centre` with rounded corners of `radius`.
  static Shape Box(eng::Vec2 centre, eng::Vec2 size, float radius = 0.0f);
  /// A stroke from `a` to `b` with round ends, `radius` thick on each side.
  static Shape Capsule(eng::Vec2 a, eng::Vec2 b, float radius);
  /// A closed polygon (any winding, simple).
  static Shape Polygon(std::vector<eng::Vec2> points);
  /// A star of `points` tips, the first pointing up.
  static Shape Star(eng::Vec2 centre, float outer, float inner, int points = 5);
  /// A ring between `radius - thickness` and `radius`.
  static Shape Ring(eng::Vec2 centre, float radius, float thickness);

  Shape Union(const Shape& other) const;
  /// This shape with `other` cut away.
  Shape Minus(const Shape& other) const;
  Shape Intersect(const Shape& other) const;
  /// Grown (positive) or shrunk (negative) by `amount` texels.
  Shape Grow(float amount) const;
  Shape Offset(eng::Vec2 by) const;
};

/// Pixels start transparent; each fill is blended over what is there.
class IconPainter {
 public:
  /// Width and height in texels, 1..1024.
  IconPainter(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Fills the shape with one colour (straight alpha), smoothed over one texel at the edge.
  void Fill(const Shape& shape, eng::Color color);
  /// Fills with a colour per texel (texel centre in, straight alpha out).
  void Fill(const Shape& shape, const std::function<eng::Color(eng::Vec2)>& shade);
  /// A vertical gradient from `top` at the shape's top bound to `bottom` at its bottom bound.
  void FillGradient(const Shape& shape, eng::Color top, eng::Color bottom);
  /// The shape grown by `outline` in `outlineColor`, then the shape in `fill`.
  void FillOutlined(const Shape& shape, eng::Color fill, float outline, eng::Color outlineColor);

  /// The colour at texel (x, y), straight alpha.
  eng::Color Pixel(int x, int y) const;
  /// RGBA8 pixels, straight alpha, rows from the top.
  std::vector<uint8_t> ToRgba8() const;
  /// A bilinear, clamped texture of the pixels.
  std::shared_ptr<eng::Texture> ToTexture(const std::string& name) const;
  /// The whole texture as a sprite with a nine-slice `border` (texels: left, bottom, right, top).
  eng::Sprite ToSprite(const std::string& name, eng::Vec4 border = eng::Vec4{0.0f},
                       float pixelsPerUnit = 1.0f) const;

  /// A bilinear, clamped texture that `draw` paints on a fresh `width` x `height` painter the first time
  /// its pixels are read, with exactly the pixels ToTexture would give. `draw` may only use what it
  /// owns or captured (it may run on a worker thread; see eng::Texture::CreatePainted).
  static std::shared_ptr<eng::Texture> PaintedTexture(int width, int height, const std::string& name,
                                                      std::function<void(IconPainter&)> draw);
  /// The same texture as a sprite, as ToSprite makes it.
  static eng::Sprite PaintedSprite(int width, int height, const std::string& name,
                                   std::function<void(IconPainter&)> draw, eng::Vec4 border = eng::Vec4{0.0f},
                                   float pixelsPerUnit = 1.0f);

 private:
  template <typename ShadeFn>
  void FillWith(const Shape& shape, ShadeFn&& shade);

  int width_;
  int height_;
  std::vector<eng::Vec4> premultiplied_;
};

}  // namespace game
