// Colour parsing, formatting and HSV conversion.
#include "eng/core/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {

// Converts colours between hex text, HSV and RGBA floats, and blends them. Hue is measured in
// turns from 0 to 1 in both directions, so the result of ToHsv can be fed back to FromHsv with a
// separately kept alpha.
std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char ch : text) {
    int digit;
    if (ch >= '0' && ch <= '9') {
      digit = ch - '0';
    } else if (ch >= 'a' && ch <= 'f') {
      digit = ch - 'a' + 10;
    } else if (ch >= 'A' && ch <= 'F') {
      digit = ch - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // Eight digits fill the 32 bits exactly, so the length check above also rules out overflow.
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return FromHex(value, text.size() == 8);
}

std::string Color::ToHex(bool withAlpha) const {
  // Rounds to nearest after clamping, so 0.5 gives 127.5, then 128, printed as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  if (withAlpha) return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
  return fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

Color Color::FromHsv(float h, float s, float v, float alpha) {
  // Wraps any hue into one turn, so -0.25 becomes 0.75.
  h = h - std::floor(h);
  s = std::clamp(s, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  const float h6 = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 in the wrap, giving h6 = 6; the modulo sends it
  // back to sector 0.
  const int sector = static_cast<int>(h6) % 6;
  const float f = h6 - std::floor(h6);
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

Vec3 Color::ToHsv() const {
  const float maxC = std::max({r, g, b});
  const float minC = std::min({r, g, b});
  const float delta = maxC - minC;
  float h = 0.0f;
  if (delta > 0.0f) {
    if (maxC == r) {
      // Negative when blue exceeds green; the wrap below repairs it. For (1, 0, 0.5) this is -0.5,
      // then -0.083, then 0.917.
      h = std::fmod((g - b) / delta, 6.0f);
    } else if (maxC == g) {
      h = (b - r) / delta + 2.0f;
    } else {
      h = (r - g) / delta + 4.0f;
    }
    h /= 6.0f;
    if (h < 0) h += 1.0f;
  }
  // Greys keep hue 0, and black gets saturation 0 instead of a division by zero.
  return {h, maxC > 0 ? delta / maxC : 0.0f, maxC};
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
