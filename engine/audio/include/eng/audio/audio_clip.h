// Audio clip: immutable PCM samples (mono or stereo) at a sample rate, shared by every source playing it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
/// Clips are shared assets: sources and the mixer hold them by shared pointer, so a clip lives as
/// long as anything still plays it.
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  /// Limits checked by the factories.
  static constexpr int kMinSampleRate = 8000;
  static constexpr int kMaxSampleRate = 192000;

  /// Builds a clip from interleaved float samples (nominally -1..1). `channels` is 1 or 2;
  /// `sampleRate` in Hz within [kMinSampleRate, kMaxSampleRate]; a trailing partial frame is dropped.
  /// Bad parameters log a line and give an empty clip (length 0) with that name; non-finite samples
  /// become 0.
  static ClipRef FromFloat(std::string name, std::vector<float> interleaved, int channels, int sampleRate);
  /// Same, from interleaved signed 16-bit samples (full scale = 32768).
  static ClipRef FromInt16(std::string name, std::span<const int16_t> interleaved, int channels,
                           int sampleRate);
  /// A clip of `seconds` (>= 0) of silence.
  static ClipRef Silent(std::string name, float seconds, int channels = 1, int sampleRate = 48000);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  /// Number of sample frames (one sample per channel each).
  int64_t Frames() const { return frames_; }
  /// Length in seconds: Frames() / SampleRate().
  float Length() const { return static_cast<float>(LengthSeconds()); }
  double LengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }
  /// Interleaved samples, Frames() * Channels() of them.
  const std::vector<float>& Samples() const { return samples_; }
  /// One sample; 0 outside the clip.
  float Sample(int64_t frame, int channel) const;
  /// Largest absolute sample value.
  float Peak() const;

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int sampleRate_;
  int64_t frames_;
};

}  // namespace eng
