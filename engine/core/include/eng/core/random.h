// Seeded random source with the game's range rules, plus the shared list shuffle.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/math.h"

namespace eng {

/// A small, fast, seedable generator (xoshiro128**). Integer ranges exclude the top; real ranges
/// include both ends.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform real in [minInclusive, maxInclusive]; either bound may be the larger.
  float Range(float minInclusive, float maxInclusive);
  /// Uniform real in [0, 1].
  float Value();
  /// How Value() maps 32 random bits: the top 24 over 2^24 - 1, so all-zero bits give exactly 0 and
  /// all-one bits exactly 1.
  static float UnitFromBits(uint32_t bits);
  /// How Range(a, b) maps a unit draw: exactly `a` at 0 and exactly `b` at 1, never outside [a, b].
  static float FromUnit(float a, float b, float unit);
  uint32_t NextU32();
  /// Uniform point inside the unit circle.
  Vec2 InsideUnitCircle();
  /// Uniform point inside the unit sphere.
  Vec3 InsideUnitSphere();
  /// Uniform point on the unit sphere.
  Vec3 OnUnitSphere();
  /// Uniformly distributed rotation.
  Quat Rotation();
  /// Random colour with hue, saturation and value drawn in the given ranges (each within [0, 1]).
  Color ColorHsv(float hueMin = 0, float hueMax = 1, float satMin = 0, float satMax = 1, float valMin = 0,
                 float valMax = 1, float alphaMin = 1, float alphaMax = 1);

  /// The game's shared in-place shuffle: for each position i from first to last, swap the element at
  /// i with the element at a uniformly random position of the whole list.
  template <typename T>
  void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
      const int j = Range(0, n);
      std::swap(list[i], list[j]);
    }
  }

  /// The process-wide source, seeded by `--seed` at start-up.
  static Random& Global();

 private:
  uint32_t s_[4];
};

}  // namespace eng
