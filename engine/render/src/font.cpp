// Font: TrueType loading, distance-field glyph baking into a shelf-packed atlas, metrics and layout.
#include "eng/render/font.h"

#include <SDL.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "eng/core/log.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

// Loads a TrueType face, bakes its glyphs as distance fields into one atlas on first use, and
// measures and lays out text. Glyphs are kept at the font's native pixel size, and results for
// other sizes are scaled by size / pixelSize. Measuring and layout step through a line in the same
// way, with NextCodepoint, Kerning and GetGlyph, so widths used for alignment match the placed
// glyphs. Both can therefore add glyphs to the atlas. Bake reserves the space at once but leaves
// the pixels to a queued edit.
constexpr int kAtlasSize = 1024;
constexpr int kSdfPadding = 6;          // atlas pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128;  // field value on the glyph's edge
// The field drops by about 21.3 per atlas pixel, so it goes from 128 on the edge to 0 exactly at
// the end of the 6 pixel padding.
constexpr float kDistScale = 128.0f / kSdfPadding;
constexpr uint32_t kReplacement = '?';

Result<std::vector<uint8_t>> ReadFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return Error{fmt::format("Font::Load: cannot open '{}'", path)};
  const Sint64 size = SDL_RWsize(rw);
  // SDL reports an unknown size as a negative number. That becomes zero bytes here and ends in the
  // same error as an empty file or a short read.
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  const size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  if (bytes.empty() || got != bytes.size()) return Error{fmt::format("Font::Load: cannot read '{}'", path)};
  return bytes;
}

}  // namespace

// Decodes one UTF-8 sequence and moves `index` past it. `index` must be below the text's size.
// Each path advances by at least one byte, which is what lets the callers' loops end.
uint32_t NextCodepoint(std::string_view text, size_t& index) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(index);
  int extra = 0;
  uint32_t cp = 0;
  if (lead < 0x80) {
    ++index;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07u;
  } else {
    ++index;
    return 0xFFFD;
  }
  // The last byte needed is at index + extra: a three-byte lead at 4 in a text of 6 bytes needs
  // byte 6 and is cut off.
  if (index + static_cast<size_t>(extra) >= text.size()) {
    ++index;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(index + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read again as a possible
      // lead.
      ++index;
      return 0xFFFD;
    }
    // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  index += static_cast<size_t>(extra) + 1;
  return cp;
}

// The face's bytes and parsed tables, shared with the atlas's queued glyph drawing so that a glyph queued
// before the font goes away can still be drawn.
struct Face {
  std::vector<uint8_t> ttf;
  // stb_truetype keeps a pointer into the bytes in ttf, so they must stay unchanged and in place
  // for as long as info is used.
  stbtt_fontinfo info{};
};

struct Font::Impl {
  std::string name;
  std::shared_ptr<Face> face;
  float pixelSize = 48;
  float scale = 1;                             // font units to native pixels
  float ascent = 0, descent = 0, lineGap = 0;  // native pixels; descent positive
  std::unordered_map<uint32_t, Glyph> glyphs;
  /// Kerning of code point pairs (left << 32 | right), font units: the face's lookup walks its tables
  /// for every pair, and the same strings are laid out every frame.
  std::unordered_map<uint64_t, int> kerning;
  std::shared_ptr<Texture> atlas;
  // The pen starts one pixel in, and glyphs are set one pixel apart, so bilinear filtering does
  // not mix neighbours.
  int penX = 1, penY = 1, shelfHeight = 0;
  bool fullLogged = false;

  // Places one glyph in the atlas and queues its distance field, which is drawn when the atlas pixels
  // are next read; false when it does not fit.
  bool Bake(int glyphIndex, Glyph& g) {
    const stbtt_fontinfo* info = &face->info;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, glyphIndex, &advance, &bearing);
    // Set before the early return, so a blank such as the space still moves the pen.
    g.advance = static_cast<float>(advance) * scale;
    // The box stbtt_GetGlyphSDF fills: the glyph's pixel box grown by the padding.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info, glyphIndex, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) return true;  // a blank: advance only
    const int w = x1 - x0 + 2 * kSdfPadding;
    const int h = y1 - y0 + 2 * kSdfPadding;
    // At penX 1000 a glyph 40 wide would need 1041 pixels, so it opens a new shelf below the
    // tallest glyph of the current one.
    if (penX + w + 1 > kAtlasSize) {
      penX = 1;
      penY += shelfHeight + 1;
      shelfHeight = 0;
    }
    if (penY + h + 1 > kAtlasSize) return false;
    // The offset runs from the pen position on the baseline to the quad's top left; y points down,
    // so it is negative for the part above the baseline.
    g.offset = {static_cast<float>(x0 - kSdfPadding), static_cast<float>(y0 - kSdfPadding)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uv = {static_cast<float>(penX) / kAtlasSize, static_cast<float>(penY) / kAtlasSize,
            static_cast<float>(w) / kAtlasSize, static_cast<float>(h) / kAtlasSize};
    // The edit may run after the font is gone. It therefore holds its own share of the face and
    // copies of the numbers, and must not touch Impl.
    atlas->EditLater([face = face, glyphIndex, scale = scale, left = penX, top = penY, w,
                      h](std::span<uint8_t> px) {
      int sw = 0, sh = 0, xoff = 0, yoff = 0;
      unsigned char* sdf = stbtt_GetGlyphSDF(&face->info, scale, glyphIndex, kSdfPadding, kOnEdge, kDistScale,
                                             &sw, &sh, &xoff, &yoff);
      if (!sdf) return;
      // The smaller of the reserved and the returned size bounds the copy, so it neither leaves
      // the glyph's place nor reads past the field.
      for (int y = 0; y < std::min(h, sh); ++y) {
        for (int x = 0; x < std::min(w, sw); ++x) {
          const size_t at = (static_cast<size_t>(top + y) * kAtlasSize + static_cast<size_t>(left + x)) * 4;
          // Only alpha carries the field; the colour bytes stay white from the atlas's first
          // painting.
          px[at + 3] = sdf[y * sw + x];
        }
      }
      stbtt_FreeSDF(sdf, nullptr);
    });
    penX += w + 1;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Load(const std::string& path, float pixelSize) {
  auto bytes = ReadFile(path);
  if (!bytes) return Error{bytes.ErrorText()};
  return FromMemory(std::move(bytes).Value(), pixelSize, path);
}

Result<std::shared_ptr<Font>> Font::FromMemory(std::vector<uint8_t> ttf, float pixelSize, std::string name) {
  // Written as a negated range so that NaN is refused too.
  if (!(pixelSize >= 8.0f && pixelSize <= 256.0f)) {
    return Error{fmt::format("Font::FromMemory: pixel size {} of '{}' is outside 8..256", pixelSize, name)};
  }
  auto impl = std::make_unique<Impl>();
  impl->name = std::move(name);
  impl->face = std::make_shared<Face>();
  Face& face = *impl->face;
  // The bytes must reach their final home before stbtt_InitFont, which stores a pointer to them.
  face.ttf = std::move(ttf);
  const int offset = face.ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face.info, face.ttf.data(), offset)) {
    return Error{fmt::format("Font::FromMemory: '{}' is not a TrueType font", impl->name)};
  }
  impl->pixelSize = pixelSize;
  impl->scale = stbtt_ScaleForMappingEmToPixels(&face.info, pixelSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  impl->ascent = static_cast<float>(ascent) * impl->scale;
  // Font files give the descent as a negative number below the baseline; the sign is turned so
  // that heights can be added up.
  impl->descent = static_cast<float>(-descent) * impl->scale;
  impl->lineGap = static_cast<float>(gap) * impl->scale;

  impl->atlas = Texture::CreatePainted(
      {kAtlasSize, kAtlasSize, TextureFilter::Bilinear, TextureWrap::Clamp, "font atlas " + impl->name}, [] {
        std::vector<uint8_t> white(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
        // Clear texels are white rather than black, so filtering across a glyph's border does not
        // darken its colour.
        for (size_t i = 0; i < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
        return white;
      });
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::Default(Weight weight) {
  static std::array<std::shared_ptr<Font>, 2> cache;
  static std::array<bool, 2> tried{};
  const size_t slot = weight == Weight::Bold ? 1 : 0;
  // A failed search is remembered as well: the error is logged once per weight and later calls
  // return null without touching the disk.
  if (tried[slot]) return cache[slot];
  tried[slot] = true;
  const char* file = weight == Weight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  const std::string candidates[] = {
      weight == Weight::Bold ? RECESS_FONT_BOLD_PATH : RECESS_FONT_REGULAR_PATH,
      std::string("/usr/share/fonts/truetype/dejavu/") + file,
      std::string("fonts/") + file,
  };
  for (const std::string& path : candidates) {
    auto font = Load(path, 48);
    if (font) return cache[slot] = font.Value();
  }
  Log::Error("Font::Default: no {} font file found", file);
  return nullptr;
}

const std::string& Font::Name() const {
  return impl_->name;
}
float Font::PixelSize() const {
  return impl_->pixelSize;
}
float Font::Ascent(float size) const {
  return impl_->ascent * size / impl_->pixelSize;
}
float Font::Descent(float size) const {
  return impl_->descent * size / impl_->pixelSize;
}
float Font::LineHeight(float size) const {
  return (impl_->ascent + impl_->descent + impl_->lineGap) * size / impl_->pixelSize;
}
float Font::SdfSpread() const {
  return static_cast<float>(kSdfPadding);
}

float Font::OutlineEdge(float atlasPixels) const {
  const float reach = std::clamp(atlasPixels, 0.0f, SdfSpread() - 0.5f);
  // The edge value for an outline of this width: 0 gives 0.5, and each atlas pixel takes off about
  // 0.084, so 4 pixels give about 0.165. The reach stops half a pixel short of the padding, where
  // the field runs out.
  return std::max(0.02f, 0.5f - reach * (static_cast<float>(kOnEdge) / 255.0f) / SdfSpread());
}
const std::shared_ptr<Texture>& Font::Atlas() const {
  return impl_->atlas;
}

const Glyph& Font::GetGlyph(uint32_t codepoint) {
  auto it = impl_->glyphs.find(codepoint);
  if (it != impl_->glyphs.end()) return it->second;
  const int index = stbtt_FindGlyphIndex(&impl_->face->info, static_cast<int>(codepoint));
  // Index 0 is the face's missing-glyph shape. '?' is exempt, so a face without it bakes that
  // shape instead of looking up '?' forever.
  if (index == 0 && codepoint != kReplacement) {
    Glyph stand = GetGlyph(kReplacement);
    stand.found = false;
    return impl_->glyphs[codepoint] = stand;
  }
  Glyph g;
  g.found = index != 0;
  if (!impl_->Bake(index, g)) {
    if (!impl_->fullLogged) {
      Log::Error("Font::GetGlyph: atlas of '{}' is full; U+{:04X} drawn as '?'", impl_->name, codepoint);
      impl_->fullLogged = true;
    }
    Glyph stand = GetGlyph(kReplacement);
    stand.found = false;
    return impl_->glyphs[codepoint] = stand;
  }
  return impl_->glyphs[codepoint] = g;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  constexpr size_t kMaxPairs = 1 << 16;  // a bound for endless new text; it then starts afresh
  std::unordered_map<uint64_t, int>& cache = impl_->kerning;
  // The left code point fills the upper half, so order counts: 'A' then 'V' is 0x4100000056. Size
  // is not part of the key, because the stored value is in font units and is scaled on return.
  const uint64_t key = uint64_t{left} << 32 | right;
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() >= kMaxPairs) cache.clear();
    it = cache
             .emplace(key, stbtt_GetCodepointKernAdvance(&impl_->face->info, static_cast<int>(left),
                                                         static_cast<int>(right)))
             .first;
  }
  const int units = it->second;
  return static_cast<float>(units) * impl_->scale * size / impl_->pixelSize;
}

float Font::LineWidth(std::string_view line, float size) {
  const float k = size / impl_->pixelSize;
  float width = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < line.size();) {
    const uint32_t cp = NextCodepoint(line, i);
    // Zero marks the start of a line, where there is no pair to kern.
    if (previous) width += Kerning(previous, cp, size);
    width += GetGlyph(cp).advance * k;
    previous = cp;
  }
  return width;
}

Vec2 Font::MeasureText(std::string_view text, float size) {
  if (text.empty()) return {0.0f, 0.0f};
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    widest = std::max(widest,
                      LineWidth(text.substr(start, end == std::string_view::npos ? end : end - start), size));
    // A trailing newline counts as one more, empty line: "a\n" measures two lines.
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Line height separates baselines only, so three lines take two line heights plus one ascent and
  // one descent, with no gap below the last.
  return {widest, LineHeight(size) * static_cast<float>(lines - 1) + Ascent(size) + Descent(size)};
}

void Font::LayoutText(std::string_view text, Vec2 origin, float size, TextAlign align,
                      std::vector<GlyphQuad>& out) {
  const float k = size / impl_->pixelSize;
  // origin.y is the top of the first line, not its baseline.
  float baseline = origin.y + Ascent(size);
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    float penX = origin.x;
    if (align != TextAlign::Left) {
      const float width = LineWidth(line, size);
      penX -= align == TextAlign::Center ? width * 0.5f : width;
    }
    uint32_t previous = 0;
    for (size_t i = 0; i < line.size();) {
      // Kept before NextCodepoint moves i, so the quad can carry the byte offset of its character
      // within the whole text.
      const size_t at = i;
      const uint32_t cp = NextCodepoint(line, i);
      if (previous) penX += Kerning(previous, cp, size);
      const Glyph& g = GetGlyph(cp);
      if (g.size.x > 0) {
        // Quads are appended and `out` is not cleared, so a caller that reuses a buffer must empty
        // it first, as Canvas2D::DrawText does.
        out.push_back({Rect{penX + g.offset.x * k, baseline + g.offset.y * k, g.size.x * k, g.size.y * k},
                       g.uv, cp, start + at});
      }
      penX += g.advance * k;
      previous = cp;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
    baseline += LineHeight(size);
  }
}

std::vector<GlyphQuad> Font::LayoutText(std::string_view text, Vec2 origin, float size, TextAlign align) {
  std::vector<GlyphQuad> out;
  LayoutText(text, origin, size, align, out);
  return out;
}

}  // namespace eng
