// Tolerant comparisons of vectors and rotations for the core tests, with readable failure messages.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "eng/core/math.h"

namespace glm {
// Failure messages print vectors as numbers, not bytes.
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace coretest {

inline ::testing::AssertionResult Near(const eng::Vec3& actual, const eng::Vec3& expected,
                                       float tolerance = 1e-5f) {
  if (eng::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Angle in degrees of the rotation taking `a` to `b`; precise for tiny angles too.
inline float GapDegrees(const eng::Quat& a, const eng::Quat& b) {
  const eng::Quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  return 2.0f * std::atan2(glm::length(eng::Vec3(d.x, d.y, d.z)), std::abs(d.w)) * eng::kRad2Deg;
}

inline ::testing::AssertionResult Near(const eng::Quat& actual, const eng::Quat& expected,
                                       float degrees = 1e-3f) {
  const float gap = GapDegrees(actual, expected);
  if (gap <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << gap << " degrees";
}

}  // namespace coretest
