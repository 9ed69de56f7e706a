// ImagePainter: anti-aliased 2D drawing into an RGBA image on the CPU (procedural sprites, faces, printed
// numbers, labels), ready to become a Texture.
//
// Coordinates are pixels from the image's top-left, y down; a pixel's centre is at (x + 0.5, y + 0.5).
// Colours are straight alpha and blend "over" what is there.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/render/font.h"
#include "eng/render/image.h"
#include "eng/render/rect.h"
#include "eng/render/shape.h"
#include "eng/render/texture.h"

namespace eng {

class ImagePainter {
 public:
  /// A painter on a new `width` x `height` image (1..Texture::kMaxSize) filled with `background`.
  ImagePainter(int width, int height, Color background = Color::Clear());

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const Image& GetImage() const { return image_; }

  /// Replaces every pixel with `c` (no blending).
  void Fill(const Color& c);
  void FillRect(const Rect& r, const Color& c);
  void FillRoundedRect(const Rect& r, float radius, const Color& c);
  void FillCircle(Vec2 center, float radius, const Color& c);
  void FillEllipse(Vec2 center, Vec2 radii, const Color& c);
  /// A ring of `width` pixels centred on the circle of `radius`.
  void StrokeCircle(Vec2 center, float radius, float width, const Color& c);
  /// A stroke with round ends.
  void Line(Vec2 a, Vec2 b, float width, const Color& c);
  /// Part of a ring from `startDegrees` to `endDegrees` (0 = +x, growing clockwise on screen), round ends.
  void Arc(Vec2 center, float radius, float startDegrees, float endDegrees, float width, const Color& c);
  /// A filled polygon (any simple outline, either winding).
  void FillPolygon(std::span<const Vec2> points, const Color& c);
  /// The outline of a polygon, `width` pixels wide, closed.
  void StrokePolygon(std::span<const Vec2> points, float width, const Color& c);
  /// Fills `shape` with one colour, smoothed over one pixel at its edge.
  void Fill(const eng::Shape& shape, const Color& color);
  /// Fills `shape` with a colour per pixel (the pixel's centre in).
  void Fill(const eng::Shape& shape, const std::function<Color(Vec2)>& shade);
  /// A vertical gradient from `top` at the shape's top bound to `bottom` at its bottom bound.
  void FillGradient(const eng::Shape& shape, const Color& top, const Color& bottom);
  /// The shape grown by `outline` in `outlineColor`, then the shape in `fill`.
  void FillOutlined(const eng::Shape& shape, const Color& fill, float outline, const Color& outlineColor);
  /// Scatters `count` dots of `radius` with colours between a and b, reproducibly for a seed.
  void Speckle(uint64_t seed, int count, float radius, const Color& a, const Color& b);
  /// Text from the font's distance field. `position` is the top-left of the first line's box;
  /// `outline` in pixels (0 = none).
  void DrawText(Font& font, std::string_view text, Vec2 position, float size, const Color& color,
                float outline = 0, const Color& outlineColor = Color::Black(),
                TextAlign align = TextAlign::Left);
  /// Text centred in `box` (both ways), shrunk if needed to fit its width.
  void DrawTextInBox(Font& font, std::string_view text, const Rect& box, float size, const Color& color,
                     float outline = 0, const Color& outlineColor = Color::Black());

  /// A texture of the current pixels.
  std::shared_ptr<Texture> ToTexture(std::string name, TextureFilter filter = TextureFilter::Trilinear,
                                     TextureWrap wrap = TextureWrap::Clamp) const;
  /// A texture of `def`'s size and sampling that `draw` paints, on a fresh painter filled with
  /// `background`, the first time its pixels are read (Texture::CreatePainted says what `draw` may
  /// touch). The pixels are exactly what ToTexture would give after the same drawing.
  static std::shared_ptr<Texture> Painted(const TextureDef& def, Color background,
                                          std::function<void(ImagePainter&)> draw);

  /// Blends `c` into one pixel with `coverage` (0..1).
  void Blend(int x, int y, const Color& c, float coverage);
  /// The colour of pixel (x, y) (clamped to the image).
  Color Pixel(int x, int y) const;
  /// Gives every clear pixel the average colour of its covered neighbours (its alpha stays 0), so that
  /// bilinear sampling of the straight-alpha pixels leaves no dark fringe around what was drawn.
  void SpreadColourIntoClearPixels();

 private:
  // Covers pixels inside `bounds` by a signed distance (negative inside) with a one-pixel soft edge.
  template <typename Sdf>
  void Cover(const Rect& bounds, const Color& c, Sdf sdf);
  template <typename ShadeFn>
  void FillShaded(const eng::Shape& shape, ShadeFn&& shade);

  Image image_;
};

}  // namespace eng
