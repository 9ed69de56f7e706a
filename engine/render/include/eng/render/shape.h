// Shape: a flat 2D shape as a signed distance (pixels, negative inside) and the box it may touch, with
// the usual primitives and their union, difference, intersection, growth and offset. ImagePainter fills
// them.
#pragma once

#include <functional>
#include <vector>

#include "eng/core/math.h"
#include "eng/render/rect.h"

namespace eng {

/// A shape: signed distance in texels (negative inside) and the texel box it may touch.
struct Shape {
  std::function<float(Vec2)> distance;
  Rect bounds;

  static Shape Circle(Vec2 centre, float radius);
  static Shape Ellipse(Vec2 centre, Vec2 radii);
  /// A box of `size` centred at `centre` with rounded corners of `radius`.
  static Shape Box(Vec2 centre, Vec2 size, float radius = 0.0f);
  /// A stroke from `a` to `b` with round ends, `radius` thick on each side.
  static Shape Capsule(Vec2 a, Vec2 b, float radius);
  /// A closed polygon (any winding, simple).
  static Shape Polygon(std::vector<Vec2> points);
  /// A star of `points` tips, the first pointing up.
  static Shape Star(Vec2 centre, float outer, float inner, int points = 5);
  /// A ring between `radius - thickness` and `radius`.
  static Shape Ring(Vec2 centre, float radius, float thickness);

  Shape Union(const Shape& other) const;
  /// This shape with `other` cut away.
  Shape Minus(const Shape& other) const;
  Shape Intersect(const Shape& other) const;
  /// Grown (positive) or shrunk (negative) by `amount` texels.
  Shape Grow(float amount) const;
  Shape Offset(Vec2 by) const;
};

}  // namespace eng
