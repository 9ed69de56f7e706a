// Linear RGBA colour with the helpers the game uses (hex text, HSV, lerp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "eng/core/math.h"

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  /// 0xRRGGBB or 0xRRGGBBAA (when `withAlpha`).
  static constexpr Color FromHex(uint32_t rgb, bool withAlpha = false) {
    if (withAlpha) {
      return {((rgb >> 24) & 0xff) / 255.0f, ((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f,
              (rgb & 0xff) / 255.0f};
    }
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
  }
  /// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nullopt when malformed.
  static std::optional<Color> Parse(std::string_view text);
  /// "RRGGBB" upper case, or "RRGGBBAA" when `withAlpha`.
  std::string ToHex(bool withAlpha = false) const;

  /// Hue, saturation and value in [0, 1] to RGB.
  static Color FromHsv(float h, float s, float v, float alpha = 1.0f);
  /// RGB to hue, saturation and value in [0, 1].
  Vec3 ToHsv() const;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

  friend Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend Color operator*(const Color& c, const Color& d) {
    return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
  }
  friend Color operator+(const Color& c, const Color& d) {
    return {c.r + d.r, c.g + d.g, c.b + d.b, c.a + d.a};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

/// Component-wise interpolation, t clamped to [0, 1].
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace eng
