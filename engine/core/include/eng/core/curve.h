// Keyed value curves (cubic Hermite between keys), evaluated clamped outside their key range.
#pragma once

#include <initializer_list>
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< slope arriving at the key
  float outTangent = 0;  ///< slope leaving the key
};

/// A curve of keys sorted by time. Before the first key it holds the first value, after the last key
/// the last value. An empty curve evaluates to 0.
class Curve {
 public:
  Curve() = default;
  /// Keys are sorted by time on construction.
  Curve(std::initializer_list<Keyframe> keys);
  explicit Curve(std::vector<Keyframe> keys);

  /// Straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// Constant value.
  static Curve Constant(float value);
  /// Piecewise-linear curve through the points (t, v), sorted by t.
  static Curve Polyline(std::initializer_list<std::pair<float, float>> points);

  float Evaluate(float time) const;
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  /// Time of the first / last key (0 for an empty curve).
  float StartTime() const;
  float EndTime() const;

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace eng
