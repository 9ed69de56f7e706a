// Vector, quaternion and matrix vocabulary, with the rotation conventions the game is authored in.
//
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees applied Z, then X, then Y (the usual
// convention of authoring tools); a positive yaw turns +Z towards +X.
#pragma once

#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

namespace vec3 {
inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};
}  // namespace vec3

inline const Quat kIdentity{1, 0, 0, 0};

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
  return Euler(Vec3{x, y, z});
}
/// Euler angles in degrees, each in [0, 360), such that Euler(ToEuler(q)) == q.
Vec3 ToEuler(const Quat& q);
/// Rotation of `degrees` about `axis` (normalised inside).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible. A zero forward gives
/// the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = vec3::kUp);
/// Rotation taking direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Spherical interpolation, t clamped to [0, 1], shortest path.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Rotates `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
float Dot(const Quat& a, const Quat& b);

inline float Dot(const Vec3& a, const Vec3& b) {
  return glm::dot(a, b);
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return glm::cross(a, b);
}
inline float Length(const Vec3& v) {
  return glm::length(v);
}
inline float LengthSq(const Vec3& v) {
  return glm::dot(v, v);
}
inline float Distance(const Vec3& a, const Vec3& b) {
  return glm::length(a - b);
}
/// Unit vector along v, or zero when v is (nearly) zero.
Vec3 Normalized(const Vec3& v);
Vec2 Normalized(const Vec2& v);
/// Angle in degrees between two directions, in [0, 180].
float Angle(const Vec3& a, const Vec3& b);
/// Signed angle in degrees from a to b around axis.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
/// `a + b`, held at the int limits instead of wrapping (coins, keys, days and other counters).
inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
/// Critically damped approach of `target`; `velocity` is carried between calls. Lands exactly on the
/// target instead of overshooting it, so callers may test for equality.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
/// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);

/// Translation * rotation * scale.
Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace eng
