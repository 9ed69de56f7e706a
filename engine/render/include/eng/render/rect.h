// Rect: an axis-aligned rectangle in 2D (window pixels with y down, or texture coordinates).
#pragma once

#include <algorithm>

#include "eng/core/math.h"

namespace eng {

struct Rect {
  float x = 0;  ///< left
  float y = 0;  ///< top (window pixels) or lower v (texture coordinates)
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float left, float top, float w, float h) : x(left), y(top), width(w), height(h) {}

  static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  /// The whole texture: u and v from 0 to 1.
  static constexpr Rect Unit() { return {0, 0, 1, 1}; }

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }

  /// The overlap of two rectangles (empty, with zero size, when they do not overlap).
  static Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
