// AnimationClip: keyframed local rotations and positions of named transforms, with timed events.
//
// Keys are authored per target (a slash path below the animated object, e.g. a bone's path) and
// interpolated smoothly (Catmull-Rom through the keys). Looping clips wrap their curves: a track with
// no key at the clip's end returns to its first key. Clips are immutable once shared; build them with
// ClipBuilder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/core/math.h"

namespace eng {

/// A named call at a clip time, delivered to the animated object's handlers.
struct AnimationEvent {
  float time = 0;  ///< seconds into the clip, 0..length
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

class AnimationClip {
 public:
  enum class Channel { Rotation, Position };

  /// One animated property of one target, sampled at a fixed rate once finished.
  struct Track {
    std::string path;
    Channel channel = Channel::Rotation;
    std::vector<float> keyTimes;
    std::vector<Vec4> keyValues;  ///< quaternion (x, y, z, w) or position (x, y, z, 0)
    std::vector<Vec4> samples;    ///< baked curve, kSampleRate per second from 0 to length
  };

  /// Curve samples per second; playback blends between neighbouring samples.
  static constexpr float kSampleRate = 60.0f;

  /// @param length seconds, > 0 (smaller values are raised to 1/60 s with a log line)
  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool IsLooping() const { return loop_; }
  void SetLooping(bool loop) { loop_ = loop; }

  /// Adds or replaces a key; `time` is clamped to 0..length.
  void AddRotationKey(const std::string& path, float time, const Quat& rotation);
  void AddPositionKey(const std::string& path, float time, const Vec3& position);
  /// Adds an event; `time` is clamped to 0..length. Events are kept sorted by time.
  void AddEvent(AnimationEvent event);

  const std::vector<Track>& Tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }

  /// Bakes the curves. Done by ClipBuilder; sampling an unbaked clip bakes it first.
  void Finish();
  /// Clip time for a state time: wrapped for loops, clamped otherwise.
  float ClipTime(float stateTime) const;
  /// Value of track `index` at clip time `time` (0..length).
  Quat SampleRotation(int index, float time) const;
  Vec3 SamplePosition(int index, float time) const;

 private:
  Track& FindOrAdd(const std::string& path, Channel channel);
  void AddKey(Track& track, float time, const Vec4& value);
  Vec4 Sample(const Track& track, float time) const;
  Vec4 Curve(const Track& track, float time) const;

  std::string name_;
  float length_;
  bool loop_;
  bool baked_ = false;
  std::vector<Track> tracks_;
  std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace eng
