// Canvas2D: quads, triangles and distance-field text collected into texture/clip batches.
#include "eng/render/canvas2d.h"

#include <algorithm>
#include <cmath>

#include "eng/render/texture.h"

namespace eng {
namespace {

// Turns 2D draw calls into one vertex list, one index list and batches, each a run of indices with
// one texture and one clip. A draw call gets its batch from BatchFor, pushes vertices already
// moved by the current transform, and raises the batch's index count by exactly what it pushed;
// the two must stay in step or later batches draw the wrong indices. Text is laid out by the font
// into scratch quads, which then go through PushQuad as well. Clear empties the lists and resets
// the transform.
bool IsIdentity(const Mat3& m) {
  return m == Mat3(1.0f);
}

}  // namespace

uint32_t PackColor(const Color& c) {
  const auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  // Red sits in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF.
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

Mat3 Canvas2D::MakeTransform(Vec2 translation, float rotationDegrees, Vec2 scale, Vec2 pivot) {
  const float r = rotationDegrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  // Columns of R*S; with y pointing down a positive angle turns clockwise on screen.
  const Mat3 rs(c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, 0, 0, 1);
  Mat3 toPivot(1.0f), fromPivot(1.0f), move(1.0f);
  toPivot[2] = Vec3(-pivot, 1.0f);
  fromPivot[2] = Vec3(pivot, 1.0f);
  move[2] = Vec3(translation, 1.0f);
  // Read from right to left: pivot to the origin, scale, rotate, pivot back, then move. With pivot
  // (10, 0), 90 degrees and no translation, (20, 0) becomes (10, 0), turns to (0, 10) and lands on
  // (10, 10).
  return move * fromPivot * rs * toPivot;
}

void Canvas2D::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  transform_ = Mat3(1.0f);
}

CanvasBatch& Canvas2D::BatchFor(const std::shared_ptr<const Texture>& texture,
                                const std::optional<Rect>& clip) {
  // The white texture counts as no texture, so plain quads given either one share a batch.
  const Texture* tex = texture && texture != Texture::White() ? texture.get() : nullptr;
  if (!batches_.empty()) {
    CanvasBatch& last = batches_.back();
    // Only the last batch may grow, because painting order must hold: textures A, B, A give three
    // batches. The returned reference lasts until the next batch is added.
    if (last.texture.get() == tex && last.clip == clip) return last;
  }
  CanvasBatch& b = batches_.emplace_back();
  if (tex) b.texture = texture;
  b.firstIndex = static_cast<uint32_t>(indices_.size());
  b.clip = clip;
  return b;
}

void Canvas2D::PushQuad(const Rect& rect, const Rect& uv, uint32_t color, uint32_t outline, Vec2 text) {
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const Vec2 corners[4] = {
      rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
  const Vec2 uvs[4] = {uv.Min(), {uv.x + uv.width, uv.y}, uv.Max(), {uv.x, uv.y + uv.height}};
  const bool identity = IsIdentity(transform_);
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = identity ? corners[i] : Vec2(transform_ * Vec3(corners[i], 1.0f));
    vertices_.push_back({p, uvs[i], color, outline, text});
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void Canvas2D::DrawQuad(const Rect& rect, const Rect& uv, const std::shared_ptr<const Texture>& texture,
                        Color color, const std::optional<Rect>& clip) {
  if (rect.Empty() || color.a <= 0.0f) return;
  // The rectangle can be compared with the clip only while no transform moves it; otherwise the
  // quad is kept and the batch carries the clip.
  if (clip && IsIdentity(transform_) && Rect::Intersect(rect, *clip).Empty()) return;
  CanvasBatch& batch = BatchFor(texture, clip);
  PushQuad(rect, uv, PackColor(color), 0, {0.0f, 0.5f});
  batch.indexCount += 6;
}

void Canvas2D::DrawTriangles(std::span<const Vertex2D> vertices,
                             const std::shared_ptr<const Texture>& texture, const std::optional<Rect>& clip) {
  // One or two left-over vertices are dropped: 8 vertices draw 2 triangles.
  const size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  CanvasBatch& batch = BatchFor(texture, clip);
  const bool identity = IsIdentity(transform_);
  for (size_t i = 0; i < count; ++i) {
    const Vertex2D& v = vertices[i];
    const Vec2 p = identity ? v.position : Vec2(transform_ * Vec3(v.position, 1.0f));
    indices_.push_back(static_cast<uint32_t>(vertices_.size()));
    vertices_.push_back({p, v.uv, PackColor(v.color), 0, {0.0f, 0.5f}});
  }
  batch.indexCount += static_cast<uint32_t>(count);
}

void Canvas2D::DrawGlyphs(Font& font, const std::vector<GlyphQuad>& quads, Vec2 offset, uint32_t color,
                          uint32_t outline, Vec2 text, const std::optional<Rect>& clip) {
  CanvasBatch& batch = BatchFor(font.Atlas(), clip);
  const bool reject = clip && IsIdentity(transform_);
  for (const GlyphQuad& q : quads) {
    const Rect r{q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height};
    // Skipped glyphs add neither indices nor count. If all are skipped, a new batch stays at zero
    // indices and its firstIndex still fits the next draw.
    if (reject && Rect::Intersect(r, *clip).Empty()) continue;
    PushQuad(r, q.uv, color, outline, text);
    batch.indexCount += 6;
  }
}

Vec2 Canvas2D::DrawText(Font& font, std::string_view text, Vec2 position, float size, Color color,
                        const TextStyle& style, TextAlign align, const std::optional<Rect>& clip) {
  if (text.empty() || !(size > 0.0f)) return {0.0f, 0.0f};
  scratch_.clear();
  font.LayoutText(text, position, size, align, scratch_);
  // The outline width is converted from drawn pixels to atlas pixels: 2 at size 24 with a 48 pixel
  // font is 4. The size check above keeps this division valid.
  const float edge = font.OutlineEdge(style.outlineWidth * font.PixelSize() / size);
  const uint32_t outline = PackColor(style.outlineWidth > 0 ? style.outlineColor : color);
  if (style.shadowOffset != Vec2(0.0f) && style.shadowColor.a > 0) {
    // The shadow fades with the text: alpha 0.5 on both gives 0.25. It is drawn first so that the
    // text covers it.
    const uint32_t shadow = PackColor(style.shadowColor.WithAlpha(style.shadowColor.a * color.a));
    DrawGlyphs(font, scratch_, style.shadowOffset, shadow, shadow,
               {std::max(1.0f, style.shadowSoftness), edge}, clip);
  }
  DrawGlyphs(font, scratch_, {0.0f, 0.0f}, PackColor(color), outline, {1.0f, edge}, clip);
  return font.MeasureText(text, size);
}

Vec2 Canvas2D::DrawTextInBox(Font& font, std::string_view text, const Rect& box, float size, Color color,
                             const TextStyle& style, TextAlign align, const std::optional<Rect>& clip) {
  const Vec2 measured = font.MeasureText(text, size);
  // x is only the anchor; LayoutText shifts each line from it by that line's own width.
  const float x = align == TextAlign::Left     ? box.x
                  : align == TextAlign::Center ? box.x + box.width * 0.5f
                                               : box.x + box.width;
  // Text taller than the box spills evenly over both ends: 30 high in a box of 20 starts 5 above
  // it.
  const float y = box.y + (box.height - measured.y) * 0.5f;
  return DrawText(font, text, {x, y}, size, color, style, align, clip);
}

}  // namespace eng
