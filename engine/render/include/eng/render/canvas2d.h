// Canvas2D: the 2D batch drawn over the 3D scene (UI, overlays), in window pixels, in submission order.
//
// Coordinates are drawable pixels with the origin at the window's top-left and y pointing down.
// Colours and textures are straight (not premultiplied) alpha; quads blend with
// "source alpha, one minus source alpha". Everything submitted during a frame, up to the render
// system's turn in Phase::Render, is drawn after the 3D scene and then cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/render/font.h"
#include "eng/render/rect.h"

namespace eng {

class Texture;

/// A corner of a triangle handed to Canvas2D::DrawTriangles.
struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color color = Color::White();
};

/// Outline and drop shadow of drawn text. Widths and offsets in pixels.
struct TextStyle {
  Color outlineColor = Color(0.08f, 0.06f, 0.12f, 1.0f);
  float outlineWidth = 0;   ///< 0 = none; limited by the font's field spread scaled to the size
  Vec2 shadowOffset{0.0f};  ///< (0, 0) = no shadow; positive y moves it down
  Color shadowColor = Color(0, 0, 0, 0.45f);
  float shadowSoftness = 1;  ///< 1 = crisp edge, larger values blur the shadow

  /// Dark outline of `width` pixels plus a small drop shadow: text that reads on any background.
  static TextStyle Outlined(float width = 3.0f) {
    TextStyle s;
    s.outlineWidth = width;
    s.shadowOffset = {0.0f, width * 0.8f};
    return s;
  }
};

/// The vertex format backends upload (colours as RGBA8, red in the lowest byte).
struct CanvasVertex {
  Vec2 position;
  Vec2 uv;
  uint32_t color;
  uint32_t outlineColor;
  /// x: 0 for images; for text, the edge softness (1 = crisp). y: the field value where the outline
  /// ends (0.5 = no outline).
  Vec2 text;
};

/// A run of triangles sharing one texture and one clip rectangle.
struct CanvasBatch {
  std::shared_ptr<const Texture> texture;  ///< null = plain white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  std::optional<Rect> clip;  ///< window pixels; pixels outside are not touched
};

class Canvas2D {
 public:
  /// A textured, tinted quad. `uv` picks the part of the texture (v = 0 is the top row). A null texture
  /// draws plain `color`. `clip`, in window pixels and not transformed, cuts off what lies outside.
  void DrawQuad(const Rect& rect, const Rect& uv, const std::shared_ptr<const Texture>& texture, Color color,
                const std::optional<Rect>& clip = std::nullopt);
  /// A plain colour quad.
  void DrawQuad(const Rect& rect, Color color, const std::optional<Rect>& clip = std::nullopt) {
    DrawQuad(rect, Rect::Unit(), nullptr, color, clip);
  }
  /// Triangles (three vertices each; a trailing partial triangle is dropped), e.g. radial fills.
  void DrawTriangles(std::span<const Vertex2D> vertices, const std::shared_ptr<const Texture>& texture,
                     const std::optional<Rect>& clip = std::nullopt);

  /// Draws `text` with the first line's top-left at `position`, at `size` pixels per em, and returns the
  /// measured size. With Center or Right alignment lines centre on, or end at, position.x.
  Vec2 DrawText(Font& font, std::string_view text, Vec2 position, float size, Color color,
                const TextStyle& style = {}, TextAlign align = TextAlign::Left,
                const std::optional<Rect>& clip = std::nullopt);
  /// Draws `text` aligned inside `box`: horizontally by `align`, vertically centred.
  Vec2 DrawTextInBox(Font& font, std::string_view text, const Rect& box, float size, Color color,
                     const TextStyle& style = {}, TextAlign align = TextAlign::Center,
                     const std::optional<Rect>& clip = std::nullopt);

  /// Affine transform (2D homogeneous, column vectors) applied to every following vertex position.
  void SetTransform(const Mat3& transform) { transform_ = transform; }
  void ResetTransform() { transform_ = Mat3(1.0f); }
  const Mat3& Transform() const { return transform_; }
  /// Scale and rotate (degrees, clockwise on screen) about `pivot`, then move by `translation`.
  static Mat3 MakeTransform(Vec2 translation, float rotationDegrees, Vec2 scale = {1, 1},
                            Vec2 pivot = {0, 0});

  /// Drops everything submitted (the renderer does this after each frame).
  void Clear();

  // [SECTION] What backends draw
  const std::vector<CanvasVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<CanvasBatch>& Batches() const { return batches_; }
  /// Number of quads and text glyphs submitted this frame (each triangle pair counts once).
  int QuadCount() const { return static_cast<int>(indices_.size() / 6); }

 private:
  CanvasBatch& BatchFor(const std::shared_ptr<const Texture>& texture, const std::optional<Rect>& clip);
  void PushQuad(const Rect& rect, const Rect& uv, uint32_t color, uint32_t outline, Vec2 text);
  void DrawGlyphs(Font& font, const std::vector<GlyphQuad>& quads, Vec2 offset, uint32_t color,
                  uint32_t outline, Vec2 text, const std::optional<Rect>& clip);

  std::vector<CanvasVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<CanvasBatch> batches_;
  std::vector<GlyphQuad> scratch_;
  Mat3 transform_{1.0f};
};

/// Packs a colour as RGBA8 (red in the lowest byte), clamping each channel.
uint32_t PackColor(const Color& c);

}  // namespace eng
