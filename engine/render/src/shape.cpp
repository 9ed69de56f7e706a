// Shapes as signed distances, and how they combine.
#include "eng/render/shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace eng {
namespace {

// Builds 2D shapes as a pair: a function giving the signed distance from a point to the edge,
// negative inside, and a rectangle around the shape. Simple outlines make both parts directly,
// while Star and Ring are put together from other shapes. The combining methods copy their
// operands' distance functions into a new one, so a result does not need the operands to stay
// alive.
Rect Around(Vec2 centre, Vec2 half) {
  return Rect::FromMinMax(centre - half - 1.0f, centre + half + 1.0f);
}

Rect Merge(const Rect& a, const Rect& b) {
  return Rect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

Rect Inflate(const Rect& r, float by) {
  return Rect::FromMinMax(r.Min() - by, r.Max() + by);
}

}  // namespace

Shape Shape::Circle(Vec2 centre, float radius) {
  return {[centre, radius](Vec2 p) { return glm::length(p - centre) - radius; },
          Around(centre, Vec2(radius))};
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii) {
  // Scaled-circle distance: exact on the axes, close enough elsewhere for icons.
  const float k = std::min(radii.x, radii.y);
  // Dividing by the radii maps the ellipse to a unit circle, and k turns the result back into a
  // length, so neither radius may be zero. With radii (4, 2), a point 3 straight above the centre
  // gives (1.5 - 1) * 2 = 1.
  return {[centre, radii, k](Vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * k; },
          Around(centre, radii)};
}

Shape Shape::Box(Vec2 centre, Vec2 size, float radius) {
  const Vec2 half = size * 0.5f;
  // The corner radius cannot pass half the shorter side: size (10, 4) with radius 3 gives 2, a
  // pill. Size must not be negative, as clamp needs an upper limit of at least 0.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return {[centre, half, radius](Vec2 p) {
            // q is measured from the centre of the corner arc. Outside, the length of its positive
            // part counts; inside, the larger component gives the depth. With half (5, 2) and
            // radius 1, the centre has q = (-4, -1) and yields 0 - 1 - 1 = -2.
            const Vec2 q = glm::abs(p - centre) - half + radius;
            return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          Around(centre, half)};
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
  return {[a, b, radius](Vec2 p) {
            const Vec2 pa = p - a;
            const Vec2 ba = b - a;
            const float len = glm::dot(ba, ba);
            // h is how far along a to b the nearest point lies, held to the two ends. When a
            // equals b, h is 0 and the capsule becomes a circle.
            const float h = len > 0.0f ? std::clamp(glm::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
          },
          Inflate(Rect::FromMinMax(glm::min(a, b), glm::max(a, b)), radius + 1.0f)};
}

Shape Shape::Polygon(std::vector<Vec2> points) {
  Vec2 lo(1e9f);
  Vec2 hi(-1e9f);
  for (const Vec2& v : points) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Shared, so copying the distance function does not copy the points.
  auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
  return {[pts](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            const size_t n = v.size();
            // Fewer than three points enclose nothing, so each sample counts as far outside.
            if (n < 3) return 1e9f;
            float d = glm::dot(p - v[0], p - v[0]);
            float s = 1.0f;
            // j trails i and starts at the last point, so the closing edge is included. d stays
            // squared until the end, which needs only one square root.
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
              const Vec2 e = v[j] - v[i];
              const Vec2 w = p - v[i];
              const float len = glm::dot(e, e);
              const Vec2 b = w - e * (len > 0.0f ? std::clamp(glm::dot(w, e) / len, 0.0f, 1.0f) : 0.0f);
              d = std::min(d, glm::dot(b, b));
              const bool c1 = p.y >= v[i].y;
              const bool c2 = p.y < v[j].y;
              const bool c3 = e.x * w.y > e.y * w.x;
              // Each edge that crosses the horizontal line through p on one side flips the sign,
              // so an odd count means inside. The two cases cover edges running either way in y,
              // and pairing >= with < makes a shared corner count once.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          Inflate(Rect::FromMinMax(lo, hi), 1.0f)};
}

Shape Shape::Star(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> v;
  // Outer and inner corners alternate, so 5 points make 10 corners, 36 degrees apart, the first at
  // the smallest y.
  const int n = std::max(points, 2) * 2;
  for (int i = 0; i < n; ++i) {
    const float angle = static_cast<float>(i) * glm::pi<float>() * 2.0f / static_cast<float>(n);
    const float r = i % 2 == 0 ? outer : inner;
    v.emplace_back(centre.x + std::sin(angle) * r, centre.y - std::cos(angle) * r);
  }
  return Polygon(std::move(v));
}

Shape Shape::Ring(Vec2 centre, float radius, float thickness) {
  // The thickness goes inwards: radius 10 and thickness 3 fill from 7 to 10.
  return Circle(centre, radius).Minus(Circle(centre, radius - thickness));
}

Shape Shape::Union(const Shape& other) const {
  return {[a = distance, b = other.distance](Vec2 p) { return std::min(a(p), b(p)); },
          Merge(bounds, other.bounds)};
}

Shape Shape::Minus(const Shape& other) const {
  // Negating b swaps its inside and outside. Cutting can only shrink the shape, so the old bounds
  // still hold.
  return {[a = distance, b = other.distance](Vec2 p) { return std::max(a(p), -b(p)); }, bounds};
}

Shape Shape::Intersect(const Shape& other) const {
  return {[a = distance, b = other.distance](Vec2 p) { return std::max(a(p), b(p)); },
          Rect::Intersect(bounds, other.bounds)};
}

Shape Shape::Grow(float amount) const {
  // A negative amount shrinks the shape, but the bounds are left as they were, which still
  // encloses it.
  return {[a = distance, amount](Vec2 p) { return a(p) - amount; }, Inflate(bounds, std::max(amount, 0.0f))};
}

Shape Shape::Offset(Vec2 by) const {
  return {[a = distance, by](Vec2 p) { return a(p - by); },
          Rect(bounds.x + by.x, bounds.y + by.y, bounds.width, bounds.height)};
}

}  // namespace eng
