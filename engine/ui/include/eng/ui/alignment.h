// Nine-way alignment of content inside a rectangle (text, layout group children).
#pragma once

#include "eng/core/math.h"

namespace eng {

enum class Alignment : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Where the content sits as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
inline Vec2 AlignmentFraction(Alignment a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace eng
