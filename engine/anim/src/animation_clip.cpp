// AnimationClip: key storage, smooth curves through the keys (wrapping for loops) and baked sampling.
#include "eng/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "eng/core/log.h"

namespace eng {
namespace {

// ClipTime, Curve and Sample divide by length_ or take fmod with it, so the constructor never lets
// it fall below this.
constexpr float kMinLength = 1.0f / 60.0f;

Vec4 ToVec(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
Quat ToQuat(const Vec4& v) {
  // The Quat constructor takes w first while the Vec4 keeps it last. Normalizing is needed because
  // blending components leaves the result shorter than a unit quaternion.
  return glm::normalize(Quat(v.w, v.x, v.y, v.z));
}

// Cubic Hermite basis.
Vec4 Hermite(const Vec4& p1, const Vec4& m1, const Vec4& p2, const Vec4& m2, float h, float s) {
  const float s2 = s * s, s3 = s2 * s;
  // Tangents are in units per second, so h, the segment's seconds, scales them to the 0..1 range
  // of s. At s = 0 the sum is p1 and at s = 1 it is p2.
  return (2 * s3 - 3 * s2 + 1) * p1 + (s3 - 2 * s2 + s) * h * m1 + (-2 * s3 + 3 * s2) * p2 +
         (s3 - s2) * h * m2;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  // Written as a negated test so that a NaN length also lands here.
  if (!(length_ >= kMinLength)) {
    Log::Warning("AnimationClip: length of {} must be at least 1/60 s ({}); using 1/60 s", name_, length);
    length_ = kMinLength;
  }
}

// Path and channel together identify a track. New tracks go to the end, so the indexes given to
// SampleRotation and SamplePosition keep their meaning when more are added.
AnimationClip::Track& AnimationClip::FindOrAdd(const std::string& path, Channel channel) {
  for (Track& t : tracks_) {
    if (t.path == path && t.channel == channel) return t;
  }
  tracks_.push_back(Track{path, channel, {}, {}, {}});
  return tracks_.back();
}

void AnimationClip::AddKey(Track& track, float time, const Vec4& value) {
  time = std::clamp(time, 0.0f, length_);
  // Old samples no longer match the keys. With none stored, Sample evaluates the curve directly
  // until Finish runs again.
  baked_ = false;
  track.samples.clear();
  const auto it = std::lower_bound(track.keyTimes.begin(), track.keyTimes.end(), time);
  const auto at = it - track.keyTimes.begin();
  // A second key at the same time replaces the first one's value, so the key times stay sorted and
  // the two arrays stay parallel.
  if (it != track.keyTimes.end() && std::fabs(*it - time) < 1e-6f) {
    track.keyValues[static_cast<size_t>(at)] = value;
    return;
  }
  track.keyTimes.insert(it, time);
  track.keyValues.insert(track.keyValues.begin() + at, value);
}

void AnimationClip::AddRotationKey(const std::string& path, float time, const Quat& rotation) {
  AddKey(FindOrAdd(path, Channel::Rotation), time, ToVec(glm::normalize(rotation)));
}

void AnimationClip::AddPositionKey(const std::string& path, float time, const Vec3& position) {
  AddKey(FindOrAdd(path, Channel::Position), time, Vec4(position, 0.0f));
}

void AnimationClip::AddEvent(AnimationEvent event) {
  event.time = std::clamp(event.time, 0.0f, length_);
  // upper_bound puts a new event after those with an equal time, so events at one moment fire in
  // the order they were added.
  const auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, std::move(event));
}

// Maps the ever-growing state time into the clip: with a length of 2, a time of 5 becomes 1 in a
// loop and 2 (the held end) otherwise.
float AnimationClip::ClipTime(float stateTime) const {
  if (stateTime <= 0) return 0;
  if (!loop_) return std::min(stateTime, length_);
  return std::fmod(stateTime, length_);
}

Vec4 AnimationClip::Curve(const Track& track, float time) const {
  const auto& times = track.keyTimes;
  const auto& values = track.keyValues;
  int n = static_cast<int>(times.size());
  if (n == 0) return track.channel == Channel::Rotation ? Vec4{0, 0, 0, 1} : Vec4{0.0f};
  // A looping track's key at the very end stands for its first key.
  if (loop_ && n > 1 && times.front() <= 1e-6f && times.back() >= length_ - 1e-6f) --n;
  if (n == 1) return values[0];

  // Key i of the endless sequence: wrapped by whole clip lengths for loops, held at the ends otherwise.
  auto key = [&](int i, float& t) -> Vec4 {
    if (loop_) {
      // floor rounds down for negative i too, where integer division would not. With n = 3, key -1
      // is key 2 one length earlier, and key 3 is key 0 one length later.
      const int cycle = static_cast<int>(std::floor(static_cast<float>(i) / static_cast<float>(n)));
      const int base = i - cycle * n;
      t = times[static_cast<size_t>(base)] + static_cast<float>(cycle) * length_;
      return values[static_cast<size_t>(base)];
    }
    if (i < 0) {
      // The made-up key beyond an end repeats the end value at the neighbouring spacing. times[1]
      // exists because a single key returned earlier.
      t = times[0] - (times[1] - times[0]);
      return values[0];
    }
    if (i >= n) {
      t = times[static_cast<size_t>(n - 1)] +
          (times[static_cast<size_t>(n - 1)] - times[static_cast<size_t>(n - 2)]);
      return values[static_cast<size_t>(n - 1)];
    }
    t = times[static_cast<size_t>(i)];
    return values[static_cast<size_t>(i)];
  };

  int seg = 0;
  if (loop_) {
    // A time of exactly length_ becomes 0, so a loop's last baked sample takes the curve's value
    // at its start.
    time = std::fmod(std::max(time, 0.0f), length_);
    if (time < times[0]) {
      // Before the first key, the segment runs from the last key of the previous pass to the first
      // key of this one.
      seg = -1;
    } else {
      seg = static_cast<int>(std::upper_bound(times.begin(), times.begin() + n, time) - times.begin()) - 1;
    }
  } else {
    if (time <= times[0]) return values[0];
    if (time >= times[static_cast<size_t>(n - 1)]) return values[static_cast<size_t>(n - 1)];
    seg = static_cast<int>(std::upper_bound(times.begin(), times.begin() + n, time) - times.begin()) - 1;
  }
  float t0, t1, t2, t3;
  Vec4 p0 = key(seg - 1, t0), p1 = key(seg, t1), p2 = key(seg + 1, t2), p3 = key(seg + 2, t3);
  if (track.channel == Channel::Rotation) {
    // Keep neighbours on one hemisphere so the curve takes the short way round.
    if (glm::dot(p0, p1) < 0) p0 = -p0;
    if (glm::dot(p2, p1) < 0) p2 = -p2;
    // Must follow the line above: p3 is compared with p2 after its possible flip.
    if (glm::dot(p3, p2) < 0) p3 = -p3;
  }
  const float h = std::max(t2 - t1, 1e-6f);
  // Each tangent is the slope between the two neighbours of its key. Adjoining segments compute
  // the same slope at a shared key, which keeps the motion smooth through it.
  const Vec4 m1 = (p2 - p0) / std::max(t2 - t0, 1e-6f);
  const Vec4 m2 = (p3 - p1) / std::max(t3 - t1, 1e-6f);
  const Vec4 v = Hermite(p1, m1, p2, m2, h, std::clamp((time - t1) / h, 0.0f, 1.0f));
  return track.channel == Channel::Rotation ? ToVec(ToQuat(v)) : v;
}

void AnimationClip::Finish() {
  // There are steps intervals but steps + 1 samples, so both ends of the clip are stored.
  const int steps = std::max(1, static_cast<int>(std::ceil(length_ * kSampleRate)));
  for (Track& track : tracks_) {
    track.samples.resize(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
      track.samples[static_cast<size_t>(i)] =
          Curve(track, length_ * static_cast<float>(i) / static_cast<float>(steps));
    }
    if (track.channel == Channel::Rotation) {
      for (size_t i = 1; i < track.samples.size(); ++i) {
        // Sample mixes neighbouring samples component by component, so they must have matching
        // signs. Going forward, each one is compared with its already corrected predecessor.
        if (glm::dot(track.samples[i], track.samples[i - 1]) < 0) track.samples[i] = -track.samples[i];
      }
    }
  }
  baked_ = true;
}

Vec4 AnimationClip::Sample(const Track& track, float time) const {
  // Covers tracks that were not baked, or were changed since.
  if (track.samples.size() < 2) return Curve(track, time);
  const float steps = static_cast<float>(track.samples.size() - 1);
  const float x = std::clamp(time / length_, 0.0f, 1.0f) * steps;
  // Capped so that i + 1 exists: at the clip's end with 4 steps, x is 4, i is 3 and f is 1.
  const auto i = std::min(static_cast<size_t>(x), track.samples.size() - 2);
  const float f = x - static_cast<float>(i);
  return track.samples[i] + (track.samples[i + 1] - track.samples[i]) * f;
}

Quat AnimationClip::SampleRotation(int index, float time) const {
  return ToQuat(Sample(tracks_[static_cast<size_t>(index)], time));
}

Vec3 AnimationClip::SamplePosition(int index, float time) const {
  return Vec3(Sample(tracks_[static_cast<size_t>(index)], time));
}

}  // namespace eng
