// VectorUlti: angle and component helpers.
#include "characters/vector_ulti.h"

#include <cmath>

namespace game {

// Converts between ground-plane angles and vectors, replaces components and compares rotations.
// Angles run from +X towards +Z: 90 degrees gives about (0, 0, 1), and GetAngleFromVector turns
// that back into 90.
eng::Vec3 VectorUlti::GetVectorFromAngle(float degrees) {
  const float a = degrees * eng::kDeg2Rad;
  return {std::cos(a), 0.0f, std::sin(a)};
}

float VectorUlti::GetAngleFromVector(const eng::Vec3& v) {
  const eng::Vec3 n = eng::Normalized(v);
  float angle = std::atan2(n.z, n.x) * eng::kRad2Deg;
  // atan2 gives -180 to 180, so -90 becomes 270.
  if (angle < 0) angle += 360.0f;
  return angle;
}

eng::Vec3 VectorUlti::Set(const eng::Vec3& v, std::optional<float> x, std::optional<float> y,
                          std::optional<float> z) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

eng::Vec2 VectorUlti::Set(const eng::Vec2& v, std::optional<float> x, std::optional<float> y) {
  return {x.value_or(v.x), y.value_or(v.y)};
}

bool VectorUlti::Approximately(const eng::Quat& a, const eng::Quat& b, float acceptableRange) {
  // A quaternion and its negative are the same rotation, hence the absolute value.
  return 1.0f - std::abs(eng::Dot(a, b)) < acceptableRange;
}

}  // namespace game
