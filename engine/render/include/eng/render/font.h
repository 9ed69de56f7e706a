// Font: a TrueType face baked into a signed-distance glyph atlas, with metrics, kerning and text layout.
//
// Sizes are pixels per em (the usual "font size"). Glyphs are baked once at the font's native pixel
// size as distance fields, so text stays sharp when drawn larger or smaller and can carry an outline.
// A glyph is baked on first use: its metrics and atlas place at once, its distance field when the
// atlas pixels are next read (so measuring and laying out text never rasterises). Codepoints the face
// lacks draw as '?'.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/math.h"
#include "eng/core/result.h"
#include "eng/render/rect.h"

namespace eng {

class Texture;

/// One glyph at the font's native size. Offsets are from the pen on the baseline to the quad's top-left,
/// y down, in native pixels.
struct Glyph {
  float advance = 0;
  Vec2 offset{0.0f};
  Vec2 size{0.0f};     ///< zero for blanks such as the space
  Rect uv;             ///< where the glyph's distance field sits in the atlas
  bool found = false;  ///< false when the face has no such glyph (a '?' stands in)
};

/// A positioned glyph of laid-out text, in the caller's pixels.
struct GlyphQuad {
  Rect rect;
  Rect uv;
  uint32_t codepoint = 0;
  size_t byteOffset = 0;  ///< where the glyph's character starts in the text
};

enum class TextAlign { Left, Center, Right };

/// Reads the next UTF-8 codepoint of `text` at `index` and moves `index` past it. Malformed bytes give
/// U+FFFD and advance by one byte.
uint32_t NextCodepoint(std::string_view text, size_t& index);

class Font {
 public:
  enum class Weight { Regular, Bold };

  /// Loads a TrueType file whose glyphs are baked at `pixelSize` (8..256 pixels per em).
  static Result<std::shared_ptr<Font>> Load(const std::string& path, float pixelSize = 48);
  /// Same, from the bytes of a TrueType file.
  static Result<std::shared_ptr<Font>> FromMemory(std::vector<uint8_t> ttf, float pixelSize,
                                                  std::string name);
  /// DejaVu Sans (regular or bold) at 48 pixels per em, loaded once per process. Null when no font
  /// file can be found (logged once).
  static std::shared_ptr<Font> Default(Weight weight = Weight::Regular);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const;
  /// The size the atlas was baked at, pixels per em.
  float PixelSize() const;
  /// Distance from the baseline up to the top of the tallest glyphs, at `size` pixels per em.
  float Ascent(float size) const;
  /// Distance from the baseline down to the bottom of the lowest glyphs (positive), at `size`.
  float Descent(float size) const;
  /// Baseline-to-baseline distance at `size`.
  float LineHeight(float size) const;
  /// How far (in atlas pixels) the distance field reaches beyond a glyph's edge; outlines wider than
  /// this, scaled to the drawn size, are cut off.
  float SdfSpread() const;
  /// The field value (0..0.5) where an outline reaching `atlasPixels` beyond the glyph edge ends; the
  /// width is limited to what the field holds.
  float OutlineEdge(float atlasPixels) const;

  /// The glyph of `codepoint`, baked on first use.
  const Glyph& GetGlyph(uint32_t codepoint);
  /// Extra advance between two codepoints at `size` (usually negative or 0).
  float Kerning(uint32_t left, uint32_t right, float size) const;

  /// Width of the widest line and the height of all lines ('\n' breaks lines) at `size`.
  Vec2 MeasureText(std::string_view text, float size);
  /// Glyph quads for `text` at `size`. `origin` is the top-left of the first line's box (y down);
  /// with Center or Right alignment each line is placed so that its centre or right end is at origin.x.
  /// Appends to `out` (blanks produce no quad).
  void LayoutText(std::string_view text, Vec2 origin, float size, TextAlign align,
                  std::vector<GlyphQuad>& out);
  std::vector<GlyphQuad> LayoutText(std::string_view text, Vec2 origin, float size,
                                    TextAlign align = TextAlign::Left);

  /// The atlas: white texels whose alpha is the distance field (0.5 on the glyph edge). Reading its
  /// pixels draws the fields of the glyphs baked since the last read.
  const std::shared_ptr<Texture>& Atlas() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  float LineWidth(std::string_view line, float size);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
