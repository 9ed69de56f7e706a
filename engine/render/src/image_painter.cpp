// ImagePainter: signed-distance shapes with a one-pixel soft edge, and distance-field text sampling.
#include "eng/render/image_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "eng/core/random.h"
#include "eng/render/canvas2d.h"

namespace eng {
namespace {

// Projects p onto the line and clamps t to the segment, so beyond either end the distance is to
// that end point, which gives strokes round caps. A segment of zero length keeps t at 0 and
// measures to a, avoiding a division by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Distance to a polygon's outline, negative inside (even-odd rule).
float PolygonDistance(Vec2 p, std::span<const Vec2> pts) {
  float d = 1e30f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included. An empty span runs
  // no iterations and leaves d at 1e30.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
    // Comparing with > on both ends counts a vertex lying exactly at p.y for one side only, so a
    // ray through it doesn't toggle twice by mistake. It also skips horizontal edges, whose y
    // difference would make the division below fail.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
      inside = !inside;
    }
  }
  return inside ? -d : d;
}

Rect BoundsOf(std::span<const Vec2> pts, float pad) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo - Vec2(pad), hi + Vec2(pad));
}

// Sample the font atlas's distance field with bilinear filtering (0..1).
float SampleField(const Texture& atlas, Vec2 uv) {
  // Texel centres lie at half coordinates, hence the shift: with a 256-wide atlas, uv.x = 0.5
  // gives 127.5, an even mix of texels 127 and 128.
  const float x = uv.x * static_cast<float>(atlas.Width()) - 0.5f;
  const float y = uv.y * static_cast<float>(atlas.Height()) - 0.5f;
  // floor, not a plain cast, because x can be -0.5 at the left border and truncation would give a
  // negative fraction. The four reads can thus fall one texel outside the atlas, which GetPixel
  // has to accept.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int px, int py) { return atlas.GetPixel(px, py).a; };
  return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx),
                  fy);
}

}  // namespace

ImagePainter::ImagePainter(int width, int height, Color background) {
  // At least one pixel per side is an invariant: Pixel clamps to width - 1, and
  // SpreadColourIntoClearPixels subtracts 1 from unsigned sizes.
  image_.width = std::clamp(width, 1, Texture::kMaxSize);
  image_.height = std::clamp(height, 1, Texture::kMaxSize);
  image_.rgba.resize(static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4);
  Fill(background);
}

// Overwrites every pixel, alpha included, without blending. The lowest byte of the packed colour
// lands first in memory, so red must sit there.
void ImagePainter::Fill(const Color& c) {
  const uint32_t packed = PackColor(c);
  for (size_t i = 0; i < image_.rgba.size(); i += 4) {
    for (size_t k = 0; k < 4; ++k) image_.rgba[i + k] = static_cast<uint8_t>((packed >> (8 * k)) & 0xFF);
  }
}

// Draws c over the pixel with straight, not premultiplied, alpha; pixels outside the image are
// ignored, so callers needn't clip. White at a = 0.5 over black at alpha 0.5 gives outA = 0.75 and
// colour 0.5 / 0.75, stored as 170 with alpha 191.
void ImagePainter::Blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  uint8_t* p =
      &image_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)) * 4];
  const float da = p[3] / 255.0f;
  const float outA = a + da * (1 - a);
  const float src[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) {
    const float dc = p[k] / 255.0f;
    const float v = outA > 0 ? (src[k] * a + dc * da * (1 - a)) / outA : 0.0f;
    p[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  }
  p[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
}

// Asks sdf for the signed distance at each pixel centre, negative inside and in pixels, and turns
// it into coverage. The bounds grow by one pixel because the soft edge reaches half a pixel past
// the shape. Bounds wholly off the image leave an empty loop range.
template <typename Sdf>
void ImagePainter::Cover(const Rect& bounds, const Color& c, Sdf sdf) {
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1)));
  const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(bounds.x + bounds.width + 1)));
  const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(bounds.y + bounds.height + 1)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = sdf(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      // A centre on the outline gets 0.5, one half a pixel inside gets 1, and one 0.25 outside
      // gets 0.25.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, c, coverage);
    }
  }
}

void ImagePainter::FillRect(const Rect& r, const Color& c) {
  FillRoundedRect(r, 0, c);
}

void ImagePainter::FillRoundedRect(const Rect& r, float radius, const Color& c) {
  // A radius over half the shorter side is cut down, which yields a pill shape; r needs
  // non-negative sides or the clamp range is inverted.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  const Vec2 center = r.Center();
  const Vec2 half = r.Size() * 0.5f - Vec2(radius);
  Cover(r, c, [&](Vec2 p) {
    // Measures from the inner box left after shrinking by radius. For a 20 x 10 rect with radius
    // 2, half is (8, 3); a point 11 right of centre has q = (3, -3) and distance 3 - 2 = 1, one
    // pixel outside. The min term supplies the negative distance within the inner box.
    const Vec2 q = glm::abs(p - center) - half;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  });
}

void ImagePainter::FillCircle(Vec2 center, float radius, const Color& c) {
  FillEllipse(center, Vec2(radius), c);
}

void ImagePainter::FillEllipse(Vec2 center, Vec2 radii, const Color& c) {
  // Keeps the division by radii finite when a radius is zero or negative.
  radii = glm::max(radii, Vec2(0.01f));
  // Scaling by the smaller radius is exact for circles and only approximate for ellipses. With
  // radii (10, 5), a point 2 pixels past the long end measures (1.2 - 1) * 5 = 1, so the edge is
  // softer there.
  const float k = std::min(radii.x, radii.y);
  Cover(Rect{center.x - radii.x, center.y - radii.y, radii.x * 2, radii.y * 2}, c,
        [&](Vec2 p) { return (glm::length((p - center) / radii) - 1.0f) * k; });
}

void ImagePainter::StrokeCircle(Vec2 center, float radius, float width, const Color& c) {
  const float outer = radius + width * 0.5f;
  Cover(Rect{center.x - outer, center.y - outer, outer * 2, outer * 2}, c,
        [&](Vec2 p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; });
}

void ImagePainter::Line(Vec2 a, Vec2 b, float width, const Color& c) {
  const std::array<Vec2, 2> ends{a, b};
  Cover(BoundsOf(ends, width), c, [&](Vec2 p) { return SegmentDistance(p, a, b) - width * 0.5f; });
}

void ImagePainter::Arc(Vec2 center, float radius, float startDegrees, float endDegrees, float width,
                       const Color& c) {
  // Short segments along the arc, each with round ends, so the stroke is smooth and even.
  const int steps = std::max(4, static_cast<int>(std::abs(endDegrees - startDegrees) / 6.0f));
  std::vector<Vec2> pts;
  // Runs to steps inclusive, giving one point more than there are segments: 90 degrees makes 15
  // segments of 6 degrees and 16 points. Angles grow from +x towards +y, the direction of
  // increasing rows.
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (startDegrees + (endDegrees - startDegrees) * static_cast<float>(i) / static_cast<float>(steps)) *
        kDeg2Rad;
    pts.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  Cover(BoundsOf(pts, width), c, [&](Vec2 p) {
    float d = 1e30f;
    // Takes the nearest segment before blending, so each pixel is painted once. Drawing the
    // segments separately would darken a translucent stroke where their round ends overlap.
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
    return d - width * 0.5f;
  });
}

// The outline closes by itself, and where it crosses itself the even-odd rule leaves doubly
// enclosed areas empty.
void ImagePainter::FillPolygon(std::span<const Vec2> points, const Color& c) {
  if (points.size() < 3) return;
  Cover(BoundsOf(points, 1), c, [&](Vec2 p) { return PolygonDistance(p, points); });
}

// Strokes the closed outline, including the edge from last point to first, centred on it with half
// the width to each side. Two points are enough here, giving a plain line.
void ImagePainter::StrokePolygon(std::span<const Vec2> points, float width, const Color& c) {
  if (points.size() < 2) return;
  Cover(BoundsOf(points, width), c,
        [&](Vec2 p) { return std::abs(PolygonDistance(p, points)) - width * 0.5f; });
}

void ImagePainter::Speckle(uint64_t seed, int count, float radius, const Color& a, const Color& b) {
  // All dots share this generator, so adding or removing a random draw in the loop changes every
  // later dot.
  Random r(seed);
  for (int i = 0; i < count; ++i) {
    const Vec2 p(r.Range(0.0f, static_cast<float>(image_.width)),
                 r.Range(0.0f, static_cast<float>(image_.height)));
    FillCircle(p, radius * r.Range(0.6f, 1.4f), Lerp(a, b, r.Value()));
  }
}

void ImagePainter::DrawText(Font& font, std::string_view text, Vec2 position, float size, const Color& color,
                            float outline, const Color& outlineColor, TextAlign align) {
  // The outline is given in drawn pixels and converted to atlas pixels: at PixelSize 48 and size
  // 24, an outline of 2 becomes 4. size must be above zero.
  const float edge = font.OutlineEdge(outline * font.PixelSize() / size);
  const Texture& atlas = *font.Atlas();
  // Soft edge of about one pixel: the field changes by this much per drawn pixel.
  const float perPixel = (128.0f / 255.0f) / font.SdfSpread() * font.PixelSize() / size;
  // Each glyph is finished before the next, so where quads overlap, a later outline covers an
  // earlier fill.
  for (const GlyphQuad& q : font.LayoutText(text, position, size, align)) {
    const int x0 = std::max(0, static_cast<int>(std::floor(q.rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(q.rect.y)));
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(q.rect.x + q.rect.width)));
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(q.rect.y + q.rect.height)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 local =
            (Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - q.rect.Min()) / q.rect.Size();
        // The loop range is rounded outwards, so this drops centres beyond the quad, whose uv
        // would reach into atlas space outside this glyph.
        if (local.x < 0 || local.y < 0 || local.x > 1 || local.y > 1) continue;
        const float d = SampleField(atlas, q.uv.Min() + local * q.uv.Size());
        const float fill = std::clamp((d - 0.5f) / perPixel + 0.5f, 0.0f, 1.0f);
        const float outer = outline > 0 ? std::clamp((d - edge) / perPixel + 0.5f, 0.0f, 1.0f) : 0.0f;
        // The outline gets only the share that the fill leaves free and goes down first, so the
        // fill blends over it at the shared edge.
        if (outer > 0) Blend(x, y, outlineColor, outer * (1 - fill));
        if (fill > 0) Blend(x, y, color, fill);
      }
    }
  }
}

void ImagePainter::DrawTextInBox(Font& font, std::string_view text, const Rect& box, float size,
                                 const Color& color, float outline, const Color& outlineColor) {
  Vec2 m = font.MeasureText(text, size);
  // Shrinks text to the box width but never enlarges it: 150 wide in a box of 100 takes size 30 to
  // 20 and outline 3 to 2. Height isn't fitted, so taller text overhangs evenly above and below.
  if (m.x > box.width && m.x > 0) {
    size *= box.width / m.x;
    outline *= box.width / m.x;
    m = font.MeasureText(text, size);
  }
  DrawText(font, text, {box.x + box.width * 0.5f, box.y + (box.height - m.y) * 0.5f}, size, color, outline,
           outlineColor, TextAlign::Center);
}

template <typename ShadeFn>
void ImagePainter::FillShaded(const eng::Shape& shape, ShadeFn&& shade) {
  // A shape without a distance function paints nothing.
  if (!shape.distance) return;
  const Rect& b = shape.bounds;
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(b.y)));
  // The upper ends are exclusive here, and unlike Cover no margin is added, so a soft edge outside
  // shape.bounds is cut off.
  const int x1 = std::min(image_.width, static_cast<int>(std::ceil(b.x + b.width)));
  const int y1 = std::min(image_.height, static_cast<int>(std::ceil(b.y + b.height)));
  // Distances change by at most one pixel per pixel, so one sample at a block's centre tells whether
  // the whole block is outside, inside, or needs every pixel.
  constexpr int kBlock = 8;
  // Half a block's diagonal plus the half-pixel edge, about 6.16. A distance function growing
  // faster than one per pixel would break this bound and lose or wrongly fill whole blocks.
  const float reach = static_cast<float>(kBlock) * 0.5f * std::sqrt(2.0f) + 0.5f;
  for (int by = y0; by < y1; by += kBlock) {
    for (int bx = x0; bx < x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock, x1);
      const int ey = std::min(by + kBlock, y1);
      const float d = shape.distance(Vec2(static_cast<float>(bx + ex), static_cast<float>(by + ey)) * 0.5f);
      if (d > reach) continue;
      const bool inside = d < -reach;
      for (int y = by; y < ey; ++y) {
        for (int x = bx; x < ex; ++x) {
          const Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          const float coverage = inside ? 1.0f : std::clamp(0.5f - shape.distance(centre), 0.0f, 1.0f);
          // shade runs only for covered pixels and receives the pixel centre in image coordinates,
          // not relative to the shape.
          if (coverage > 0.0f) Blend(x, y, shade(centre), coverage);
        }
      }
    }
  }
}

void ImagePainter::Fill(const eng::Shape& shape, const Color& color) {
  FillShaded(shape, [&color](Vec2) { return color; });
}

// shade must hold a callable, since invoking an empty std::function throws.
void ImagePainter::Fill(const eng::Shape& shape, const std::function<Color(Vec2)>& shade) {
  FillShaded(shape, shade);
}

void ImagePainter::FillGradient(const eng::Shape& shape, const Color& top, const Color& bottom) {
  const float y0 = shape.bounds.y;
  // The minimum of 1 avoids dividing by zero for flat shapes. With bounds starting at y = 10 and
  // 40 high, p.y = 20 blends a quarter of the way to bottom.
  const float h = std::max(shape.bounds.height, 1.0f);
  FillShaded(shape, [&](Vec2 p) { return Lerp(top, bottom, std::clamp((p.y - y0) / h, 0.0f, 1.0f)); });
}

void ImagePainter::FillOutlined(const eng::Shape& shape, const Color& fill, float outline,
                                const Color& outlineColor) {
  // The grown shape is painted whole, not as a ring, so a translucent fill lets the outline colour
  // show through.
  if (outline > 0.0f) Fill(shape.Grow(outline), outlineColor);
  Fill(shape, fill);
}

Color ImagePainter::Pixel(int x, int y) const {
  // Coordinates outside are pulled to the nearest edge pixel, whereas Image::At returns clear for
  // them.
  x = std::clamp(x, 0, image_.width - 1);
  y = std::clamp(y, 0, image_.height - 1);
  const uint8_t* p =
      &image_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Gives fully transparent pixels the colour of their visible neighbours while leaving alpha at 0,
// so filtered sampling doesn't pull a foreign colour into the shape's edge.
void ImagePainter::SpreadColourIntoClearPixels() {
  const size_t w = static_cast<size_t>(image_.width);
  const size_t h = static_cast<size_t>(image_.height);
  // Reading from a copy limits the spread to one pixel per call; reading the image being written
  // would let results depend on scan order.
  const std::vector<uint8_t> source = image_.rgba;
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      uint8_t* p = &image_.rgba[(y * w + x) * 4];
      if (p[3] != 0) continue;
      // The neighbours' colours weighted by their alpha (premultiplied sum over the 3x3 around).
      float sum[4] = {0, 0, 0, 0};
      // The test before y - 1 matters because size_t would wrap at row 0.
      for (size_t ny = y > 0 ? y - 1 : 0; ny <= std::min(y + 1, h - 1); ++ny) {
        for (size_t nx = x > 0 ? x - 1 : 0; nx <= std::min(x + 1, w - 1); ++nx) {
          const uint8_t* n = &source[(ny * w + nx) * 4];
          const float a = n[3] / 255.0f;
          for (int k = 0; k < 3; ++k) sum[k] += n[k] / 255.0f * a;
          sum[3] += a;
        }
      }
      for (int k = 0; k < 3; ++k) {
        // Opaque red beside half-transparent blue gives (1, 0, 0.5) / 1.5, about (0.67, 0, 0.33).
        // With no visible neighbour the pixel becomes black.
        const float v = sum[3] > 0.0f ? sum[k] / sum[3] : 0.0f;
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
    }
  }
}

std::shared_ptr<Texture> ImagePainter::ToTexture(std::string name, TextureFilter filter,
                                                 TextureWrap wrap) const {
  return Texture::Create({image_.width, image_.height, filter, wrap, std::move(name)}, image_.rgba);
}

std::shared_ptr<Texture> ImagePainter::Painted(const TextureDef& def, Color background,
                                               std::function<void(ImagePainter&)> draw) {
  // Without a draw callback the texture is created with no pixel data, and background plays no
  // part.
  if (!draw) return Texture::Create(def, {});
  // Everything is captured by value, so the closure doesn't depend on def or the arguments after
  // this returns; whatever draw itself refers to must outlive it.
  return Texture::CreatePainted(def, [w = def.width, h = def.height, background, draw = std::move(draw)] {
    // The painter clamps its size, so def needs sides within 1 to Texture::kMaxSize for the
    // returned buffer to match it.
    ImagePainter painter(w, h, background);
    draw(painter);
    return std::move(painter.image_.rgba);
  });
}

}  // namespace eng
