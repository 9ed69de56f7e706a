// Sprites and the procedural white shapes the screens are built from.
#include "eng/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "eng/render/texture.h"

namespace eng {
namespace {

/// A square white texture whose alpha is `coverage(x, y)` sampled at texel centres.
template <typename F>
std::shared_ptr<const Texture> WhiteShape(int size, const std::string& name, F&& coverage) {
  // Every byte starts at 255, so the loops only need to write alpha, the fourth byte of each
  // texel.
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float a =
          std::clamp(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      px[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  TextureDef def{size, size, TextureFilter::Bilinear, TextureWrap::Clamp, name};
  return Texture::Create(def, px);
}

}  // namespace

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, Vec4 border) {
  Sprite s;
  // The name is read before the pointer is moved away on the next line.
  if (texture) s.name = texture->Name();
  s.texture = std::move(texture);
  s.border = border;
  return s;
}

Vec2 Sprite::TexelSize() const {
  if (!texture) return Vec2{0.0f};
  // The uv rectangle is a fraction of the texture: a width of 0.5 on 128 texels gives 64.
  return {uv.width * static_cast<float>(texture->Width()), uv.height * static_cast<float>(texture->Height())};
}

const Sprite& UISprites::RoundedRect(int radius) {
  static std::map<int, Sprite> cache;
  // Clamped before the lookup, so radius 100 shares the entry for 64.
  radius = std::clamp(radius, 2, 64);
  auto it = cache.find(radius);
  // References into a std::map stay valid when entries are added, so callers can hold on to the
  // result.
  if (it != cache.end()) return it->second;
  // Two corners and a middle of two texels: radius 8 gives 18.
  const int size = radius * 2 + 2;
  const float r = static_cast<float>(radius);
  const float half = static_cast<float>(size) * 0.5f;
  auto texture = WhiteShape(size, "RoundedRect" + std::to_string(radius), [&](float x, float y) {
    // Distance outside the rounded square, one texel of soft edge.
    const float qx = std::max(std::fabs(x - half) - (half - r), 0.0f);
    const float qy = std::max(std::fabs(y - half) - (half - r), 0.0f);
    // Full cover up to half a texel inside the radius, one half right on it and none from half a
    // texel outside.
    return r + 0.5f - std::sqrt(qx * qx + qy * qy);
  });
  // Half the texture size, so the borders meet in the middle: 9 of 18 for radius 8.
  const float b = r + 1.0f;
  return cache.emplace(radius, Sprite::FromTexture(texture, Vec4{b, b, b, b})).first->second;
}

const Sprite& UISprites::Circle() {
  // Built on first use and shared; the edge fades from 62.5 to 63.5 texels and so stays inside the
  // 128 texel square.
  static const Sprite sprite = Sprite::FromTexture(
      WhiteShape(128, "Circle", [](float x, float y) { return 63.5f - std::hypot(x - 64.0f, y - 64.0f); }));
  return sprite;
}

const Sprite& UISprites::Ring(float thickness) {
  static std::map<int, Sprite> cache;
  // Thickness is rounded to hundredths, so 0.15 and 0.154 share one texture and the cache stays
  // small.
  const int key = static_cast<int>(std::lround(std::clamp(thickness, 0.02f, 1.0f) * 100.0f));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Thickness is a share of the radius: key 20 gives an inner radius of 50.8.
  const float inner = 63.5f * (1.0f - static_cast<float>(key) / 100.0f);
  auto texture = WhiteShape(128, "Ring" + std::to_string(key), [&](float x, float y) {
    const float d = std::hypot(x - 64.0f, y - 64.0f);
    // The nearer of the two edges sets the cover; beyond either one the value is negative and
    // clamps to 0.
    return std::min(63.5f - d, d - inner);
  });
  return cache.emplace(key, Sprite::FromTexture(texture)).first->second;
}

}  // namespace eng
