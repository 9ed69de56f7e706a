// Rotation and vector helpers with the game's axis and Euler conventions.
#include "eng/core/math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

// Supplies rotation, vector, angle and smoothing helpers. Euler angles are in degrees and apply
// roll about Z first, then pitch about X, then yaw about Y; ToEuler undoes the same order.
// Degenerate input, such as a zero-length direction, gives a neutral result instead of NaN:
// Normalized returns a zero vector, which the rotation builders test for and answer with identity.
Quat Euler(const Vec3& degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3{0, 0, 1});
  return qy * qx * qz;
}

namespace {
// Maps to [0, 360), so -90 becomes 270. Values within 1e-4 of a full turn become 0, so rounding
// noise around zero does not show up as 359.9999.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

// Pitch is taken from -90..90 before wrapping, so the angles may differ from those passed to Euler
// while describing the same rotation: (100, 0, 0) comes back as (80, 180, 180).
Vec3 ToEuler(const Quat& qIn) {
  // Double precision: asin/atan2 of single-precision matrix entries lose half a degree near +-90 pitch.
  const glm::dquat q = glm::normalize(glm::dquat(qIn));
  // Rotation matrix of q = Ry * Rx * Rz; element m[col][row].
  const glm::dmat3 m = glm::mat3_cast(q);
  // Column 2 is the rotated Z axis, (sin y cos x, -sin x, cos y cos x), so this length is the
  // absolute cosine of the pitch.
  const double cosX = std::hypot(m[2][0], m[2][2]);
  const double x = std::atan2(-m[2][1], cosX);
  double y;
  double z;
  if (cosX > 1e-9) {
    y = std::atan2(m[2][0], m[2][2]);
    // Roll from Ry(y)^-1 * m = Rx * Rz, well conditioned even close to the lock.
    const double sy = std::sin(y);
    const double cy = std::cos(y);
    // The first row of Rx * Rz is (cos z, -sin z, 0), free of any pitch factor that could shrink
    // towards zero.
    z = std::atan2(sy * m[1][2] - cy * m[1][0], cy * m[0][0] - sy * m[0][2]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // Yaw and roll turn about the same axis here, so one angle carries both.
    z = 0.0;
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return {Wrap360(static_cast<float>(x * kToDeg)), Wrap360(static_cast<float>(y * kToDeg)),
          Wrap360(static_cast<float>(z * kToDeg))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = Normalized(axis);
  if (LengthSq(n) == 0.0f) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

// Builds the rotation that takes +Z to forward, with up only settling the roll. Forward (1,0,0)
// with up (0,1,0) gives x = (0,0,-1) and y = (0,1,0), a 90 degree yaw.
Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 z = Normalized(forward);
  if (LengthSq(z) == 0.0f) return kIdentity;
  Vec3 x = Cross(up, z);
  if (LengthSq(x) < 1e-12f) {
    // Forward is parallel to up: pick any perpendicular.
    x = Cross(std::abs(z.y) < 0.9f ? vec3::kUp : vec3::kForward, z);
  }
  x = Normalized(x);
  // Recomputed because up need not be perpendicular to forward. The order z, x keeps the basis
  // right-handed, as quat_cast needs.
  const Vec3 y = Cross(z, x);
  Mat3 m;
  m[0] = x;
  m[1] = y;
  m[2] = z;
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = Normalized(from);
  const Vec3 b = Normalized(to);
  if (LengthSq(a) == 0.0f || LengthSq(b) == 0.0f) return kIdentity;
  const float d = Dot(a, b);
  if (d > 1.0f - 1e-6f) return kIdentity;
  // For opposite vectors both 1 + d and the cross product vanish, leaving no axis. Any
  // perpendicular serves for the half turn, and the second choice covers a vector along kRight.
  if (d < -1.0f + 1e-6f) {
    Vec3 axis = Cross(vec3::kRight, a);
    if (LengthSq(axis) < 1e-6f) axis = Cross(vec3::kUp, a);
    return glm::angleAxis(kPi, Normalized(axis));
  }
  const Vec3 c = Cross(a, b);
  // (1 + cos, sin * axis) is the half-angle quaternion before scaling, so no trigonometry is
  // needed. X to Y gives (1, 0, 0, 1), which normalises to 90 degrees about Z.
  return glm::normalize(Quat{1.0f + d, c.x, c.y, c.z});
}

float Dot(const Quat& a, const Quat& b) {
  return glm::dot(a, b);
}

Quat Slerp(const Quat& a, const Quat& bIn, float t) {
  t = Clamp01(t);
  Quat b = bIn;
  // q and -q are the same rotation; flipping one sign takes the shorter arc.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

float Angle(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot product is the cosine of half the angle, hence the factor 2. Rotations less than about
  // 0.16 degrees apart count as equal.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero and lands exactly on the target. Otherwise 90 degrees apart with a
  // limit of 30 gives t = 1/3.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Normalized(const Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3{0.0f};
}

Vec2 Normalized(const Vec2& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec2{0.0f};
}

float Angle(const Vec3& a, const Vec3& b) {
  const float denom = std::sqrt(LengthSq(a) * LengthSq(b));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(std::clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// Positive when the turn from a to b is counter-clockwise seen with axis pointing at the viewer; a
// zero cross product leaves the angle positive.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
  const float unsignedAngle = Angle(a, b);
  return Dot(axis, Cross(a, b)) < 0 ? -unsignedAngle : unsignedAngle;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float dist = Length(d);
  // The zero test matters when maxDelta is negative, where the first comparison would let a
  // division by zero through.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  const float len = Length(v);
  return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

// Dividing by the squared length lets normal have any length: (1,2,0) with normal (0,2,0) gives
// (1,0,0). A near-zero normal returns v unchanged.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
  const float sq = LengthSq(normal);
  if (sq < 1e-12f) return v;
  return v - normal * (Dot(v, normal) / sq);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}

// Also works with a above b: (10, 0, 2.5) gives 0.75.
float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

namespace {
// The exponential approach only nears the target, and in floats it stalls a few steps of precision away
// from it. Land within a hair of the target (scaled to its magnitude), or when a step made no progress
// close to it, so callers can test for equality.
constexpr float kLandNear = 1e-6f;
constexpr float kLandStalled = 1e-4f;
// For a target of magnitude 100 the plain limit is about 0.00011, while a stalled step may land
// from about 0.01.
bool Landed(float distance, bool stalled, float magnitude) {
  const float scale = 1.0f + magnitude;
  return distance <= 1e-5f + kLandNear * magnitude || (stalled && distance <= kLandStalled * scale);
}
bool Landed(float current, float output, float target) {
  return Landed(std::abs(output - target), output == current, std::abs(target));
}
bool Landed(const Vec3& current, const Vec3& output, const Vec3& target) {
  const float magnitude = std::max({std::abs(target.x), std::abs(target.y), std::abs(target.z)});
  return Landed(Length(output - target), output == current, magnitude);
}
}  // namespace

// Follows a critically damped spring. The caller keeps velocity between calls, since each step
// continues from it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the goal closer: maxSpeed 10 and smoothTime 0.5 allow at most 5 units
  // of distance.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = clampedTarget + (change + temp) * exp;
  // Never pass the target: land on it and stop.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    // A step of zero time keeps the velocity, so a paused frame does not lose it.
    velocity = deltaTime > 0 ? 0.0f : velocity;
  }
  if (deltaTime > 0.0f && Landed(current, output, target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vec3 clampedTarget = current - change;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vec3 output = clampedTarget + (change + temp) * exp;
  // Positive once output lies beyond the plane through target facing the direction of travel, the
  // vector form of the overshoot test.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = Vec3{0.0f};
  }
  if (deltaTime > 0.0f && Landed(current, output, target)) {
    output = target;
    velocity = Vec3{0.0f};
  }
  return output;
}

// Gives the shortest signed turn in (-180, 180]: from 350 to 10 the difference -340 wraps to 20,
// and from 10 to 350 the 340 becomes -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// Using floor keeps negative input in range, so -1 with length 3 gives 2; the clamp absorbs
// rounding at the ends.
float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a period of twice the length: t = 5 with length 3 gives 3 - |5 - 3| = 1.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

// Scaling the rotation's columns equals rotation * scale, so points are scaled first, then
// rotated, then moved.
Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

}  // namespace eng
