// Shape helpers: part placement, patches hugging rounded boxes, rings and polygon outlines.
#include "content/art/art_shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace game::art {

using eng::Vec2;
using eng::Vec3;

// Computes part placements and adds curved or outlined shapes to a mesh builder. The front patch
// writes its quads in the builder's current space, while the ring and the polygon bars stack their
// own transforms on the caller's and put that one back at the end, so they work inside an already
// placed part. A placement turns a part about its own origin before moving it.
eng::Mat4 At(Vec3 position, Vec3 eulerDegrees) {
  return glm::translate(eng::Mat4(1.0f), position) * glm::mat4_cast(eng::Euler(eulerDegrees));
}

void AddFrontPatch(eng::MeshBuilder& b, const Vec3& boxCenter, const Vec3& boxSize, float radius, Vec2 patch,
                   float lift, Vec2 patchOffset, int steps) {
  const Vec3 half = boxSize * 0.5f;
  const Vec3 inner = half - Vec3(radius);
  const auto surface = [&](float u, float v) {
    // u from the viewer's left (+X) to right (-X), v from top to bottom.
    Vec3 p(patchOffset.x + (0.5f - u) * patch.x, patchOffset.y + (0.5f - v) * patch.y, half.z);
    // The nearest point of the inner box gives the way out: over the flat middle that is straight
    // +Z and the result lies at half.z + lift; past the inner edge it tilts round the corner.
    const Vec3 core = glm::clamp(p, -inner, inner);
    const Vec3 out = p - core;
    // With a zero radius the point lies on the inner box and has no direction, so +Z is used.
    const Vec3 n = eng::LengthSq(out) > 1e-12f ? eng::Normalized(out) : Vec3(0, 0, 1);
    return boxCenter + core + n * (radius + lift);
  };
  for (int j = 0; j < steps; ++j) {
    for (int i = 0; i < steps; ++i) {
      const float u0 = static_cast<float>(i) / steps, u1 = static_cast<float>(i + 1) / steps;
      const float v0 = static_cast<float>(j) / steps, v1 = static_cast<float>(j + 1) / steps;
      b.AddQuad(surface(u0, v0), surface(u1, v0), surface(u1, v1), surface(u0, v1),
                {u0, v0, u1 - u0, v1 - v0});
    }
  }
}

void AddRing(eng::MeshBuilder& b, const Vec3& center, float radius, float width, float depth, int segments) {
  const eng::Mat4 outer = b.Transform();
  // A torus lies in XZ; stand it up in XY and flatten its tube to the depth.
  eng::Mat4 m = glm::translate(outer, center);
  m = glm::rotate(m, eng::kPi * 0.5f, Vec3(1, 0, 0));
  // Width 0.1 and depth 0.02 scale the tube to 0.2; the max keeps a zero width from dividing by
  // zero.
  m = glm::scale(m, Vec3(1, depth / std::max(width, 1e-4f), 1));
  b.SetTransform(m);
  b.AddTorus({0, 0, 0}, radius, width * 0.5f, segments, 6);
  b.SetTransform(outer);
}

void AddPolygonOutline(eng::MeshBuilder& b, const Vec3& center, float radius, int sides, float width,
                       float depth, float rotationDegrees) {
  const eng::Mat4 outer = b.Transform();
  sides = std::max(3, sides);
  for (int i = 0; i < sides; ++i) {
    // The added 90 degrees puts the first corner at the top, so a four-sided outline is a diamond
    // until turned by 45.
    const float a0 =
        (rotationDegrees + 90.0f) * eng::kDeg2Rad + 2.0f * eng::kPi * static_cast<float>(i) / sides;
    const float a1 =
        (rotationDegrees + 90.0f) * eng::kDeg2Rad + 2.0f * eng::kPi * static_cast<float>(i + 1) / sides;
    const Vec2 p0 = Vec2(std::cos(a0), std::sin(a0)) * radius;
    const Vec2 p1 = Vec2(std::cos(a1), std::sin(a1)) * radius;
    const Vec2 mid = (p0 + p1) * 0.5f;
    // The extra length makes neighbouring bars overlap at the corners.
    const float length = glm::length(p1 - p0) + width * 0.9f;
    eng::Mat4 m = glm::translate(outer, center + Vec3(mid, 0));
    m = glm::rotate(m, std::atan2(p1.y - p0.y, p1.x - p0.x), Vec3(0, 0, 1));
    b.SetTransform(m);
    b.AddBox({0, 0, 0}, {length, width, depth});
  }
  b.SetTransform(outer);
}

}  // namespace game::art
