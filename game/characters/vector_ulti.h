// VectorUlti: ground-plane vector helpers shared across the game.
#pragma once

#include <optional>

#include "eng/core/math.h"

namespace game {

class VectorUlti {
 public:
  /// (cos a, 0, sin a) for `degrees` a.
  static eng::Vec3 GetVectorFromAngle(float degrees);
  /// The ground-plane angle of the normalised vector, atan2(z, x) in degrees, in [0, 360).
  static float GetAngleFromVector(const eng::Vec3& v);
  /// `v` with the given components replaced.
  static eng::Vec3 Set(const eng::Vec3& v, std::optional<float> x = std::nullopt,
                       std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
  static eng::Vec2 Set(const eng::Vec2& v, std::optional<float> x = std::nullopt,
                       std::optional<float> y = std::nullopt);
  static eng::Vec3 Move(const eng::Vec3& v, const eng::Vec3& direction) { return v + direction; }
  /// (x, z) of a 3D vector, and (x, 0, y) of a 2D one.
  static eng::Vec2 ToVectorXZ(const eng::Vec3& v) { return {v.x, v.z}; }
  static eng::Vec3 ToVectorXZ(const eng::Vec2& v) { return {v.x, 0.0f, v.y}; }
  /// True when 1 - |dot(a, b)| is below `acceptableRange`.
  static bool Approximately(const eng::Quat& a, const eng::Quat& b, float acceptableRange);
};

}  // namespace game
