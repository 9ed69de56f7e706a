// Procedural textures: tracksuit atlases per colourway, number prints, faces and tiling surfaces.
#include "content/art/art_textures.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/render/font.h"
#include "eng/render/image_painter.h"

namespace game::art {
namespace {

using eng::ImagePainter;
using eng::Rect;
using eng::Vec2;

// Paints the art's textures in code and hands out shared copies. Each request goes through a
// function-local cache or static to a texture whose painter runs later, so painters keep their
// inputs by value. Tracksuit skins share one grid of cells: the painter fills whole cells, and
// body meshes map to slightly smaller rectangles inside them, so both sides must agree on the cell
// order. Numbers, faces and surfaces each have their own image, and the surfaces wrap so that they
// can tile.
constexpr int kSkinSize = 256;
// Four cells fit across the 256-pixel skin, which gives 16 places for the 13 values of SkinCell.
constexpr int kCell = 64;
constexpr float kInset = 4.0f;

// Cells fill the grid row by row: Waist has index 8, so column 0 and row 2, and starts at pixel
// (0, 128).
Rect CellPixels(SkinCell cell) {
  const int i = static_cast<int>(cell);
  return {static_cast<float>((i % 4) * kCell), static_cast<float>((i / 4) * kCell), kCell, kCell};
}

// Scales the colour channels and keeps alpha; k below 1 darkens.
Color Darker(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

/// A texture that `draw` paints, on a painter filled with `background`, when it is first drawn.
std::shared_ptr<eng::Texture> Painted(int width, int height, Color background, std::string name,
                                      std::function<void(ImagePainter&)> draw,
                                      eng::TextureWrap wrap = eng::TextureWrap::Clamp) {
  // The painter is moved into the texture and can run after the caller has returned, so it must
  // not capture locals by reference.
  return ImagePainter::Painted({width, height, eng::TextureFilter::Trilinear, wrap, std::move(name)},
                               background, std::move(draw));
}

}  // namespace

const std::vector<Colorway>& Colorways() {
  // The position in this list is the skin id. Keep the classic suit first, since ids out of range
  // fall back to 0; a new entry at the end leaves existing ids unchanged.
  static const std::vector<Colorway> all = {
      {"classic", palette::kTeal, palette::kTrimWhite, Color::FromHex(0x166B5F)},
      {"bubblegum", Color::FromHex(0xE85D9A), palette::kTrimWhite, Color::FromHex(0xB8437A)},
      {"sunshine", Color::FromHex(0xF2C230), Color::FromHex(0x25407A), Color::FromHex(0xC99A1E)},
      {"grape", Color::FromHex(0x7B5CD6), palette::kTrimWhite, Color::FromHex(0x5C43A6)},
      {"tangerine", Color::FromHex(0xF28C28), palette::kTrimWhite, Color::FromHex(0xC46C17)},
      {"navy", Color::FromHex(0x25407A), Color::FromHex(0xF2C230), Color::FromHex(0x182B55)},
      {"cherry", Color::FromHex(0xD93A3A), palette::kTrimWhite, Color::FromHex(0xA82A2A)},
      {"midnight", Color::FromHex(0x2A2A30), Color::FromHex(0xF2C230), Color::FromHex(0x1A1A1E)},
      {"snow", Color::FromHex(0xF0F0EA), palette::kTeal, Color::FromHex(0xC9CCC6)},
      {"lime", Color::FromHex(0x6CC94A), palette::kTrimWhite, Color::FromHex(0x4E9E33)},
      {"sky", Color::FromHex(0x5BB8F0), palette::kTrimWhite, Color::FromHex(0x3E8FC4)},
      {"lilac", Color::FromHex(0xC39BE8), palette::kTrimWhite, Color::FromHex(0x9B74C2)},
  };
  return all;
}

int SkinCount() {
  return static_cast<int>(Colorways().size());
}

Rect SkinCellRect(SkinCell cell) {
  const Rect px = CellPixels(cell);
  constexpr float s = kSkinSize;
  // JacketBack starts at pixel 64, so its x is 68 / 256 = 0.2656 and its width 56 / 256 = 0.21875.
  return {(px.x + kInset) / s, (px.y + kInset) / s, (px.width - 2 * kInset) / s,
          (px.height - 2 * kInset) / s};
}

std::shared_ptr<eng::Texture> MakeSkinTexture(const Colorway& c) {
  // The whole image starts in the base colour, which is why the Sleeve and Trousers cells need no
  // painting of their own.
  return Painted(kSkinSize, kSkinSize, c.base, fmt::format("skin {}", c.name), [c](ImagePainter& p) {
    const auto cell = [](SkinCell k) { return CellPixels(k); };
    const auto stripe = [&](SkinCell k, float width) {
      const Rect r = cell(k);
      // Centres the stripe: a width of 10 in a 64-pixel cell starts 27 pixels in.
      p.FillRect({r.x + (r.width - width) * 0.5f, r.y, width, r.height}, c.trim);
    };
    // Jacket: zip and collar at the front, a yoke line at the back, side piping, a trimmed collar on top.
    {
      const Rect r = cell(SkinCell::JacketFront);
      // Meshes map from 4 pixels inside the cell, so 5 of these 9 rows show on the jacket; the
      // same margin trims the other edge bands.
      p.FillRect({r.x, r.y, r.width, 9}, c.trim);
      p.FillRect({r.x + r.width * 0.5f - 1.5f, r.y, 3, r.height}, Darker(c.base, 0.78f));
      p.FillRect({r.x, r.y + r.height - 8, r.width, 8}, c.shade);
    }
    {
      const Rect r = cell(SkinCell::JacketBack);
      p.FillRect({r.x, r.y, r.width, 6}, c.trim);
      p.FillRect({r.x, r.y + r.height - 8, r.width, 8}, c.shade);
    }
    stripe(SkinCell::JacketSide, 10);
    {
      const Rect r = cell(SkinCell::JacketTop);
      p.FillRect(r, c.trim);
      // Leaves a 10-pixel trim border round a 44 x 44 base-coloured middle.
      p.FillRect({r.x + 10, r.y + 10, r.width - 20, r.height - 20}, c.base);
    }
    stripe(SkinCell::SleeveStripe, 12);
    stripe(SkinCell::TrousersStripe, 12);
    {
      const Rect r = cell(SkinCell::Waist);
      p.FillRect({r.x, r.y, r.width, 14}, c.shade);
      p.FillRect({r.x, r.y + 14, r.width, 2}, Darker(c.shade, 0.85f));
    }
    p.FillRect(cell(SkinCell::Cuff), c.shade);
    {
      const Rect r = cell(SkinCell::Shoe);
      p.FillRect(r, palette::kShoeWhite);
      // Painted over the white, so the bottom quarter of the shoe's sides reads as sole.
      p.FillRect({r.x, r.y + r.height - 16, r.width, 16}, palette::kSole);
    }
    p.FillRect(cell(SkinCell::ShoeTop), palette::kShoeWhite);
    p.FillRect(cell(SkinCell::Sole), palette::kSole);
  });
}

std::shared_ptr<eng::Texture> SkinTexture(int id) {
  static std::vector<std::shared_ptr<eng::Texture>> cache(Colorways().size());
  // Done before indexing, so a bad id shares skin 0's cache entry instead of reading past the
  // list.
  if (id < 0 || id >= SkinCount()) id = 0;
  // A reference into the cache, so the assignment below is what stores the new texture.
  auto& slot = cache[static_cast<size_t>(id)];
  if (!slot) slot = MakeSkinTexture(Colorways()[static_cast<size_t>(id)]);
  return slot;
}

std::shared_ptr<eng::Texture> NumberTexture(int number) {
  static std::map<int, std::shared_ptr<eng::Texture>> cache;
  // Clamping before the lookup keeps the print at three digits and lets 1000 and 1234 share the
  // entry for 999; the cache can't grow past 1000 textures.
  number = std::clamp(number, 0, 999);
  auto& slot = cache[number];
  if (slot) return slot;
  // Drawn with the shared font, so only ever painted on the main thread.
  return slot = Painted(128, 64, Color::Clear(), fmt::format("number {:03d}", number),
                        [number](ImagePainter& p) {
                          // Without a default font the texture simply stays clear.
                          if (auto font = eng::Font::Default(eng::Font::Weight::Bold)) {
                            // Pads with zeros, so 7 prints as "007".
                            p.DrawTextInBox(*font, fmt::format("{:03d}", number), {4, 2, 120, 60}, 54,
                                            palette::kTrimWhite, 3.0f, Color(0.05f, 0.07f, 0.08f, 0.85f));
                          }
                        });
}

// [SECTION] Faces

namespace {

enum class Eyes { Round, Oval, Lashes, Determined, Happy, Crossed };
enum class Mouth { Smile, Flat, Oh, Grin, Frown };

// Builds one face from an eye style, a mouth style and optional cheeks, drawn in that order over a
// clear background so the head's colour shows through.
std::shared_ptr<eng::Texture> PaintFace(const std::string& name, Eyes eyes, Mouth mouth, bool blush) {
  return Painted(128, 128, Color::Clear(), name, [eyes, mouth, blush](ImagePainter& p) {
    const Color ink = palette::kInk;
    // The eyes sit 24 pixels either side of the middle line at x = 64.
    const Vec2 left(40, 60), right(88, 60);
    for (Vec2 e : {left, right}) {
      // Mirrors details between the eyes: for the left one the lash runs from x = 32 out to x =
      // 26, away from the nose.
      const float side = e.x < 64 ? -1.0f : 1.0f;
      switch (eyes) {
        case Eyes::Round:
        case Eyes::Lashes:
        // These three styles share the pupil and its highlight and differ in the lash and the
        // brow.
        case Eyes::Determined:
          p.FillCircle(e, 10, ink);
          p.FillCircle(e + Vec2(-3, -4), 3.2f, Color::White());
          if (eyes == Eyes::Lashes) p.Line(e + Vec2(side * 8, -7), e + Vec2(side * 14, -12), 3, ink);
          if (eyes == Eyes::Determined)
            p.Line(e + Vec2(-side * 12, -20), e + Vec2(side * 10, -15), 5, ink);
          else
            p.Arc(e + Vec2(0, 2), 17, 235, 305, 3.5f, ink);
          break;
        case Eyes::Oval:
          p.FillEllipse(e, {7, 11}, ink);
          p.FillCircle(e + Vec2(-2, -5), 2.6f, Color::White());
          p.Line(e + Vec2(-9, -20), e + Vec2(9, -21), 4, ink);
          break;
        case Eyes::Happy:
          p.Arc(e + Vec2(0, 6), 11, 200, 340, 5.5f, ink);
          break;
        case Eyes::Crossed:
          p.Line(e + Vec2(-8, -8), e + Vec2(8, 8), 5, ink);
          p.Line(e + Vec2(-8, 8), e + Vec2(8, -8), 5, ink);
          break;
      }
    }
    if (blush) {
      p.FillEllipse({28, 82}, {10, 6}, palette::kBlush.WithAlpha(0.75f));
      p.FillEllipse({100, 82}, {10, 6}, palette::kBlush.WithAlpha(0.75f));
    }
    const Vec2 m(64, 92);
    switch (mouth) {
      case Mouth::Smile:
        p.Arc(m + Vec2(0, -12), 14, 30, 150, 4.5f, ink);
        break;
      case Mouth::Flat:
        p.Line(m + Vec2(-10, 0), m + Vec2(10, 0), 4.5f, ink);
        break;
      case Mouth::Oh:
        p.FillEllipse(m, {6, 8}, ink);
        break;
      case Mouth::Grin: {
        // An open laugh: a half disc with a tongue.
        std::vector<Vec2> half;
        // Seventeen points run from (44, 86) down through (64, 103) and up to (84, 86); closing
        // the polygon gives the flat upper edge.
        for (int i = 0; i <= 16; ++i) {
          const float a = eng::kPi * static_cast<float>(i) / 16.0f;
          half.push_back(m + Vec2(-std::cos(a) * 20, std::sin(a) * 17 - 6));
        }
        p.FillPolygon(half, Color::FromHex(0x7A1C28));
        p.FillEllipse(m + Vec2(0, 6), {10, 5}, Color::FromHex(0xF07C8A));
        // Stroked last, so the outline covers the edges of both the mouth and the tongue.
        p.StrokePolygon(half, 3, ink);
        break;
      }
      case Mouth::Frown:
        p.Arc(m + Vec2(0, 14), 13, 215, 325, 4.5f, ink);
        break;
    }
  });
}

}  // namespace

// Must match the size of the cache and the cases in FaceTexture; a new face needs all three
// changed.
int FaceCount() {
  return 5;
}

std::shared_ptr<eng::Texture> FaceTexture(int id) {
  static std::array<std::shared_ptr<eng::Texture>, 5> cache;
  if (id < 0 || id >= FaceCount()) id = 0;
  auto& slot = cache[static_cast<size_t>(id)];
  if (slot) return slot;
  // Id 0 takes the default branch, as does any id reset to 0 above.
  switch (id) {
    case 1:
      return slot = PaintFace("face oval", Eyes::Oval, Mouth::Flat, false);
    case 2:
      return slot = PaintFace("face lashes", Eyes::Lashes, Mouth::Oh, true);
    case 3:
      return slot = PaintFace("face determined", Eyes::Determined, Mouth::Flat, false);
    case 4:
      return slot = PaintFace("face cheery", Eyes::Oval, Mouth::Smile, true);
    default:
      return slot = PaintFace("face round", Eyes::Round, Mouth::Smile, true);
  }
}

// Kept apart from the numbered faces, so no face id can select it.
std::shared_ptr<eng::Texture> WinFaceTexture() {
  static const auto tex = PaintFace("face win", Eyes::Happy, Mouth::Grin, true);
  return tex;
}

std::shared_ptr<eng::Texture> LoseFaceTexture() {
  static const auto tex = PaintFace("face lose", Eyes::Crossed, Mouth::Frown, false);
  return tex;
}

// [SECTION] Surfaces

std::shared_ptr<eng::Texture> SandTexture() {
  static const auto tex = Painted(
      256, 256, palette::kSand, "sand",
      [](ImagePainter& p) {
        p.Speckle(11, 900, 1.4f, palette::kSandDark, Color::FromHex(0xF3DCA8));
        // The second pass goes over the first with fewer, larger specks.
        p.Speckle(12, 60, 3.0f, Color::FromHex(0xC7A264), Color::FromHex(0xDDBD83));
      },
      eng::TextureWrap::Repeat);
  return tex;
}

std::shared_ptr<eng::Texture> SkyMuralTexture() {
  static const auto tex = Painted(
      512, 256, palette::kSkyTop, "sky mural",
      [](ImagePainter& p) {
        for (int y = 0; y < 256; ++y) {
          // Fills one row at a time: row 0 is exactly the top colour and row 255 exactly the
          // horizon colour.
          p.FillRect({0, static_cast<float>(y), 512, 1},
                     eng::Lerp(palette::kSkyTop, palette::kSkyHorizon, y / 255.0f));
        }
        // A fixed seed keeps the cloud layout from changing between runs.
        eng::Random r(7);
        for (int i = 0; i < 9; ++i) {
          const Vec2 c(r.Range(20.0f, 492.0f), r.Range(40.0f, 170.0f));
          const float s = r.Range(16.0f, 30.0f);
          // Each cloud is five overlapping circles of one radius; with s = 20 they sit at offsets
          // (0, 0), (20, 4), (-20, 5), (10, -10) and (-8, -8).
          for (Vec2 d :
               {Vec2(0, 0), Vec2(s, 4), Vec2(-s, 5), Vec2(s * 0.5f, -s * 0.5f), Vec2(-s * 0.4f, -s * 0.4f)}) {
            p.FillCircle(c + d, s, palette::kCloud);
          }
        }
      },
      eng::TextureWrap::Repeat);
  return tex;
}

std::shared_ptr<eng::Texture> BeltTexture() {
  static const auto tex = Painted(
      64, 64, Color::FromHex(0x3A3F47), "belt",
      [](ImagePainter& p) {
        // Ribs start at rows 4, 20, 36 and 52. The 16-pixel step divides 64 evenly, so the spacing
        // carries on across the repeat.
        for (int i = 0; i < 4; ++i) p.FillRect({0, 4.0f + i * 16.0f, 64, 6}, Color::FromHex(0x565D68));
        // The two edge bands come after the ribs to cover their ends.
        p.FillRect({0, 0, 4, 64}, palette::kCoin);
        p.FillRect({60, 0, 4, 64}, palette::kCoin);
      },
      eng::TextureWrap::Repeat);
  return tex;
}

std::shared_ptr<eng::Texture> FloorTilesTexture() {
  static const auto tex = Painted(
      128, 128, Color::FromHex(0x6C7480), "floor tiles",
      [](ImagePainter& p) {
        for (int y = 0; y < 2; ++y) {
          for (int x = 0; x < 2; ++x) {
            // The 2-pixel margin leaves 4-pixel joints, also where the texture repeats, and two
            // tiles each way keep the checker pattern unbroken there.
            p.FillRoundedRect({x * 64.0f + 2, y * 64.0f + 2, 60, 60}, 4,
                              (x + y) % 2 ? Color::FromHex(0x848C97) : Color::FromHex(0x7A828D));
          }
        }
      },
      eng::TextureWrap::Repeat);
  return tex;
}

}  // namespace game::art
