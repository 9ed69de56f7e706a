// Curve evaluation: clamped ends, Hermite segments.
#include "eng/core/curve.h"

#include "eng/core/log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

// Holds keys sorted by time and interpolates between neighbours with cubic Hermite segments. The
// constructors and AddKey all sort, because Evaluate finds its segment by binary search. Linear,
// Constant and Polyline build keys whose tangents give the shape their names say.
Curve::Curve(std::initializer_list<Keyframe> keys) : keys_(keys) {
  Sort();
}
Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  Sort();
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float value) {
  return Curve({{0, value, 0, 0}});
}

// Gives each key the slope of the segment on either side, which makes the Hermite segments
// straight. For (0,0), (1,2), (3,2) the middle key gets in = 2 and out = 0. Equal times get slope
// 0, avoiding a division by zero.
Curve Curve::Polyline(std::initializer_list<std::pair<float, float>> points) {
  std::vector<std::pair<float, float>> p(points);
  std::sort(p.begin(), p.end());
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < p.size(); ++i) {
    const float in = i > 0 && p[i].first != p[i - 1].first
                         ? (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first)
                         : 0.0f;
    const float out = i + 1 < p.size() && p[i + 1].first != p[i].first
                          ? (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first)
                          : 0.0f;
    keys.push_back({p[i].first, p[i].second, in, out});
  }
  return Curve(std::move(keys));
}

// The stable sort keeps keys of equal time in the order they were added, so a key from AddKey
// lands after those already at its time.
void Curve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void Curve::AddKey(Keyframe key) {
  keys_.push_back(key);
  Sort();
}

float Curve::StartTime() const {
  return keys_.empty() ? 0.0f : keys_.front().time;
}
float Curve::EndTime() const {
  return keys_.empty() ? 0.0f : keys_.back().time;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN fails every comparison below, so without this test the search would return end() and be
  // dereferenced.
  if (std::isnan(time)) {
    Log::Warning("Curve::Evaluate: time is not a number, using the first key");
    return keys_.front().value;
  }
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The end checks leave time strictly between the first and last key, so both it and it - 1 are
  // valid. When inner keys share this time, the last of them becomes k0.
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  const float t = (time - k0.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // Tangents are per unit of time, so dt rescales them to the 0..1 parameter. With values 0 and
  // 10, flat tangents and t = 0.5, h00 and h01 are both 0.5 and the result is 5.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace eng
