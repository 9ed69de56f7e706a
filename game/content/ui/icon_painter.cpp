// Signed-distance shapes and their anti-aliased fills.
#include "content/ui/icon_painter.h"

#include <algorithm>
#include <cmath>

#include "eng/render/texture.h"

namespace game {
namespace {

using eng::Rect;
using eng::Vec2;

// Builds shapes as pairs of a signed-distance function and a texel box, paints them into a float
// buffer of premultiplied colour, and turns that buffer into straight-alpha bytes for textures and
// sprites. Shape operators wrap the distance functions of their operands and derive a new box, so
// shapes nest freely. Painting goes through FillWith, which looks only inside the box: a box that
// is too small cuts the shape off. Fills blend over earlier ones, so their order matters. Textures
// are either made at once from a finished painter or painted later from a stored callback.
Rect Around(Vec2 centre, Vec2 half) {
  return Rect::FromMinMax(centre - half - 1.0f, centre + half + 1.0f);
}

Rect Merge(const Rect& a, const Rect& b) {
  return Rect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

Rect Inflate(const Rect& r, float by) {
  return Rect::FromMinMax(r.Min() - by, r.Max() + by);
}

}  // namespace

// [SECTION] Shapes

Shape Shape::Circle(Vec2 centre, float radius) {
  // The lambda captures by value, so a shape can outlive the arguments it was made from.
  return {[centre, radius](Vec2 p) { return glm::length(p - centre) - radius; },
          Around(centre, Vec2(radius))};
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii) {
  // Scaled-circle distance: exact on the axes, close enough elsewhere for icons.
  const float k = std::min(radii.x, radii.y);
  // Scaling by the smaller radius keeps the value from changing by more than one per texel, which
  // the block test in FillWith relies on. With radii (20, 10), a point 11 below the centre gives
  // (1.1 - 1) * 10 = 1.
  return {[centre, radii, k](Vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * k; },
          Around(centre, radii)};
}

Shape Shape::Box(Vec2 centre, Vec2 size, float radius) {
  const Vec2 half = size * 0.5f;
  // A corner can't be rounder than half the shorter side: a 780 x 56 box takes at most 28, which
  // makes a pill. The size must not be negative, since std::clamp needs ordered limits.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return {[centre, half, radius](Vec2 p) {
            // q is measured from the corner of the box shrunk by the radius. Outside, the length
            // term counts; inside, the min term does. With half (10, 5) and radius 2, a point 13
            // right of the centre has q = (5, -3) and distance 5 + 0 - 2 = 3, while the centre
            // gives 0 - 3 - 2 = -5.
            const Vec2 q = glm::abs(p - centre) - half + radius;
            return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          Around(centre, half)};
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
  return {[a, b, radius](Vec2 p) {
            const Vec2 pa = p - a;
            const Vec2 ba = b - a;
            const float len = glm::dot(ba, ba);
            // h is the position along the stroke of the point nearest to p, 0 at a and 1 at b; the
            // clamp makes the round ends. When a equals b the stroke becomes a circle instead of
            // dividing by zero.
            const float h = len > 0.0f ? std::clamp(glm::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
          },
          Inflate(Rect::FromMinMax(glm::min(a, b), glm::max(a, b)), radius + 1.0f)};
}

Shape Shape::Polygon(std::vector<Vec2> points) {
  // Inverted start limits, so the first point replaces both.
  Vec2 lo(1e9f);
  Vec2 hi(-1e9f);
  for (const Vec2& v : points) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Shared, because operators copy the distance function and each copy would otherwise duplicate
  // the point list.
  auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
  return {[pts](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            const size_t n = v.size();
            // Fewer than three points enclose nothing; the huge distance makes FillWith skip every
            // block.
            if (n < 3) return 1e9f;
            float d = glm::dot(p - v[0], p - v[0]);
            float s = 1.0f;
            // j trails i and starts at the last point, so the closing edge is included. d stays
            // squared until the single square root at the end.
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
              const Vec2 e = v[j] - v[i];
              const Vec2 w = p - v[i];
              const float len = glm::dot(e, e);
              const Vec2 b = w - e * (len > 0.0f ? std::clamp(glm::dot(w, e) / len, 0.0f, 1.0f) : 0.0f);
              d = std::min(d, glm::dot(b, b));
              // Each edge that crosses the height of p with p on the matching side flips the sign,
              // so an odd count means inside, whatever the winding. The >= and < pair counts a
              // vertex level with p once and ignores horizontal edges.
              const bool c1 = p.y >= v[i].y;
              const bool c2 = p.y < v[j].y;
              const bool c3 = e.x * w.y > e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          Inflate(Rect::FromMinMax(lo, hi), 1.0f)};
}

Shape Shape::Star(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> v;
  // Tips and notches alternate, so five points give ten vertices 36 degrees apart; even indices
  // are tips.
  const int n = std::max(points, 2) * 2;
  for (int i = 0; i < n; ++i) {
    const float angle = static_cast<float>(i) * glm::pi<float>() * 2.0f / static_cast<float>(n);
    const float r = i % 2 == 0 ? outer : inner;
    // Rows run downwards, so subtracting the cosine puts vertex 0 straight above the centre.
    v.emplace_back(centre.x + std::sin(angle) * r, centre.y - std::cos(angle) * r);
  }
  return Polygon(std::move(v));
}

Shape Shape::Ring(Vec2 centre, float radius, float thickness) {
  // With radius 10 and thickness 3, a point 8.5 from the centre gives max(-1.5, -1.5) = -1.5,
  // inside; one 6 away gives max(-4, 1) = 1, in the hole.
  return Circle(centre, radius).Minus(Circle(centre, radius - thickness));
}

Shape Shape::Union(const Shape& other) const {
  // Both operands need a distance function: the combined lambda is never empty, so the check in
  // FillWith can't catch a missing one.
  return {[a = distance, b = other.distance](Vec2 p) { return std::min(a(p), b(p)); },
          Merge(bounds, other.bounds)};
}

Shape Shape::Minus(const Shape& other) const {
  // Cutting can't extend a shape, so its own box still holds.
  return {[a = distance, b = other.distance](Vec2 p) { return std::max(a(p), -b(p)); }, bounds};
}

Shape Shape::Intersect(const Shape& other) const {
  return {[a = distance, b = other.distance](Vec2 p) { return std::max(a(p), b(p)); },
          Rect::Intersect(bounds, other.bounds)};
}

Shape Shape::Grow(float amount) const {
  // Only growth widens the box. A shrunk shape keeps the old one, which costs some extra samples
  // but cuts nothing off.
  return {[a = distance, amount](Vec2 p) { return a(p) - amount; }, Inflate(bounds, std::max(amount, 0.0f))};
}

Shape Shape::Offset(Vec2 by) const {
  // Moving the sample point back by the offset moves the shape forward by it.
  return {[a = distance, by](Vec2 p) { return a(p - by); },
          Rect(bounds.x + by.x, bounds.y + by.y, bounds.width, bounds.height)};
}

// [SECTION] Painter

IconPainter::IconPainter(int width, int height)
    : width_(std::clamp(width, 1, 1024)),
      height_(std::clamp(height, 1, 1024)),
      premultiplied_(static_cast<size_t>(width_) * static_cast<size_t>(height_), eng::Vec4(0.0f)) {}

// Clips the box to the canvas, then sorts it block by block into skipped, solid and edge areas, so
// the distance function runs per texel only near an edge.
template <typename ShadeFn>
void IconPainter::FillWith(const Shape& shape, ShadeFn&& shade) {
  if (!shape.distance) return;
  // Rounding outwards keeps partly covered texels, and the limits keep every buffer index valid.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.bounds.x + shape.bounds.width)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.bounds.y + shape.bounds.height)));
  // Distances change by at most one texel per texel, so one sample at a block's centre tells
  // whether the whole block is outside, inside, or needs every texel.
  constexpr int kBlock = 8;
  // About 6.16: a full block's corner lies 5.66 from its centre, and smoothing adds another half
  // texel.
  const float reach = static_cast<float>(kBlock) * 0.5f * std::sqrt(2.0f) + 0.5f;
  auto blend = [&](int x, int y, float coverage) {
    const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    const eng::Color c = shade(p);
    const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
    eng::Vec4& dst =
        premultiplied_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // Source-over blending on premultiplied values. Red at alpha 0.5 over opaque white gives (0.5,
    // 0, 0, 0.5) + 0.5 * white = (1, 0.5, 0.5, 1).
    dst = eng::Vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
  };
  for (int by = y0; by < y1; by += kBlock) {
    for (int bx = x0; bx < x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock, x1);
      const int ey = std::min(by + kBlock, y1);
      // Using ex and ey samples the true middle of blocks cut short at the right or bottom.
      const float d = shape.distance(Vec2(static_cast<float>(bx + ex), static_cast<float>(by + ey)) * 0.5f);
      if (d > reach) continue;
      const bool inside = d < -reach;
      for (int y = by; y < ey; ++y) {
        for (int x = bx; x < ex; ++x) {
          float coverage = 1.0f;
          if (!inside) {
            // Coverage falls from 1 at half a texel inside to 0 at half a texel outside; a texel
            // centre right on the edge gets 0.5.
            coverage = std::clamp(
                0.5f - shape.distance(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), 0.0f,
                1.0f);
            if (coverage <= 0.0f) continue;
          }
          blend(x, y, coverage);
        }
      }
    }
  }
}

void IconPainter::Fill(const Shape& shape, eng::Color color) {
  FillWith(shape, [color](Vec2) { return color; });
}

void IconPainter::Fill(const Shape& shape, const std::function<eng::Color(Vec2)>& shade) {
  FillWith(shape, shade);
}

void IconPainter::FillGradient(const Shape& shape, eng::Color top, eng::Color bottom) {
  const float y0 = shape.bounds.y;
  // At least 1, so a flat box doesn't divide by zero.
  const float h = std::max(shape.bounds.height, 1.0f);
  FillWith(shape, [=](Vec2 p) { return eng::Lerp(top, bottom, std::clamp((p.y - y0) / h, 0.0f, 1.0f)); });
}

void IconPainter::FillOutlined(const Shape& shape, eng::Color fill, float outline, eng::Color outlineColor) {
  // The outline goes first as a full grown shape, not a band, so a translucent fill lets its
  // colour show through.
  if (outline > 0.0f) Fill(shape.Grow(outline), outlineColor);
  Fill(shape, fill);
}

eng::Color IconPainter::Pixel(int x, int y) const {
  // Positions off the canvas read the nearest edge texel.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const eng::Vec4 p =
      premultiplied_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  if (p.w <= 0.0f) return eng::Color::Clear();
  return {p.x / p.w, p.y / p.w, p.z / p.w, p.w};
}

std::vector<uint8_t> IconPainter::ToRgba8() const {
  const size_t w = static_cast<size_t>(width_);
  const size_t count = premultiplied_.size();
  std::vector<uint8_t> out(count * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < count; ++i) {
    eng::Vec4 p = premultiplied_[i];
    if (p.w <= 0.0f) {
      // A transparent texel takes the average colour of its covered neighbours (alpha stays 0), so
      // bilinear filtering of straight-alpha pixels leaves no dark fringe around the shapes.
      const size_t x = i % w;
      const size_t y = i / w;
      eng::Vec4 sum(0.0f);
      // The window is cut at the canvas edges. It reads the untouched buffer rather than out, so
      // colour spreads by one texel only.
      for (size_t ny = y > 0 ? y - 1 : 0; ny <= std::min(y + 1, count / w - 1); ++ny) {
        for (size_t nx = x > 0 ? x - 1 : 0; nx <= std::min(x + 1, w - 1); ++nx)
          sum += premultiplied_[ny * w + nx];
      }
      // Dividing by the summed alpha weights each neighbour by its opacity: opaque red and
      // half-transparent blue average to (0.67, 0, 0.33).
      p = sum.w > 0.0f ? eng::Vec4(sum.x, sum.y, sum.z, 0.0f) / sum.w : eng::Vec4(0.0f);
    } else {
      p = eng::Vec4(p.x / p.w, p.y / p.w, p.z / p.w, p.w);
    }
    out[i * 4 + 0] = byte(p.x);
    out[i * 4 + 1] = byte(p.y);
    out[i * 4 + 2] = byte(p.z);
    out[i * 4 + 3] = byte(p.w);
  }
  return out;
}

namespace {

// Used for both immediate and deferred textures, so their settings can't drift apart.
eng::TextureDef IconTextureDef(int width, int height, const std::string& name) {
  return {.width = width,
          .height = height,
          .filter = eng::TextureFilter::Bilinear,
          .wrap = eng::TextureWrap::Clamp,
          .name = name};
}

eng::Sprite SpriteOf(std::shared_ptr<eng::Texture> texture, const std::string& name, eng::Vec4 border,
                     float pixelsPerUnit) {
  eng::Sprite sprite = eng::Sprite::FromTexture(std::move(texture), border);
  sprite.pixelsPerUnit = pixelsPerUnit;
  sprite.name = name;
  return sprite;
}

}  // namespace

std::shared_ptr<eng::Texture> IconPainter::ToTexture(const std::string& name) const {
  const std::vector<uint8_t> rgba = ToRgba8();
  return eng::Texture::Create(IconTextureDef(width_, height_, name), rgba);
}

eng::Sprite IconPainter::ToSprite(const std::string& name, eng::Vec4 border, float pixelsPerUnit) const {
  return SpriteOf(ToTexture(name), name, border, pixelsPerUnit);
}

std::shared_ptr<eng::Texture> IconPainter::PaintedTexture(int width, int height, const std::string& name,
                                                          std::function<void(IconPainter&)> draw) {
  // The painter clamps its size; the texture must agree with it.
  const int w = std::clamp(width, 1, 1024);
  const int h = std::clamp(height, 1, 1024);
  // Without a callback the result is a fully transparent texture, made at once.
  if (!draw) return IconPainter(w, h).ToTexture(name);
  // The closure owns the callback and the clamped size, as it may run after this function has
  // returned.
  return eng::Texture::CreatePainted(IconTextureDef(w, h, name), [w, h, draw = std::move(draw)] {
    IconPainter painter(w, h);
    draw(painter);
    return painter.ToRgba8();
  });
}

eng::Sprite IconPainter::PaintedSprite(int width, int height, const std::string& name,
                                       std::function<void(IconPainter&)> draw, eng::Vec4 border,
                                       float pixelsPerUnit) {
  return SpriteOf(PaintedTexture(width, height, name, std::move(draw)), name, border, pixelsPerUnit);
}

}  // namespace game
