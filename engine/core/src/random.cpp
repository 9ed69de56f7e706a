// Random source: xoshiro128** seeded through splitmix64.
#include "eng/core/random.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Produces repeatable pseudo-random numbers, directions, rotations and colours from four 32-bit
// state words. Seeding expands one 64-bit number into those words, and NextU32 returns 32 bits
// while stepping them. The integer range scales those bits by multiplication, while the
// float-based helpers draw through Value, so a result depends on how many draws came before it.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix(x);
  const uint64_t b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // Zeros shift, rotate and xor to zeros, so an all-zero state would return 0 forever; one set bit
  // prevents that.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first keeps extreme bounds from overflowing int: the lowest int to the highest gives
  // 4294967295.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift: unbiased enough for game ranges, no division.
  const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  // r is below span. For Range(10, 20), a draw of 0x80000000 gives r = 5 and returns 15.
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::UnitFromBits(uint32_t bits) {
  // 24 random bits over 2^24 - 1: both 0 and 1 are reachable.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::Value() {
  return UnitFromBits(NextU32());
}

float Random::FromUnit(float a, float b, float unit) {
  // a + (b - a) * 1 rounds to a neighbour of b for many pairs: pin the top end, clamp the rest.
  if (unit >= 1.0f) return b;
  // Taking min and max lets the bounds arrive in either order.
  return std::clamp(a + (b - a) * unit, std::min(a, b), std::max(a, b));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return FromUnit(minInclusive, maxInclusive, Value());
}

Vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 2.0f * kPi);
  // Area grows with the radius squared, so the root spreads points evenly: 0.25 gives radius 0.5,
  // which encloses a quarter of the disc.
  const float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec3 Random::OnUnitSphere() {
  // Bands of equal height on a sphere have equal area, so a uniform z gives a uniform direction.
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2.0f * kPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() {
  // Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5.
  return OnUnitSphere() * std::cbrt(Value());
}

Quat Random::Rotation() {
  // Shoemake's uniform quaternion.
  const float u1 = Value();
  const float u2 = Range(0.0f, 2.0f * kPi);
  const float u3 = Range(0.0f, 2.0f * kPi);
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return glm::normalize(Quat{b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)});
}

Color Random::ColorHsv(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax,
                       float alphaMin, float alphaMax) {
  const float h = Range(hueMin, hueMax);
  const float s = Range(satMin, satMax);
  const float v = Range(valMin, valMax);
  Color c = Color::FromHsv(h, s, v);
  c.a = Range(alphaMin, alphaMax);
  return c;
}

Random& Random::Global() {
  static Random global(1);
  return global;
}

}  // namespace eng
