// Audio clip: immutable PCM samples (mono or stereo) at a sample rate, shared by every source playing it.
// A clip can also be rendered on demand: its length is known when it is made and its samples are made
// the first time anything reads them (the mixer of a sound device, or a warm-up thread ahead of it).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
/// Clips are shared assets: sources and the mixer hold them by shared pointer, so a clip lives as
/// long as anything still plays it.
using ClipRef = std::shared_ptr<const AudioClip>;

/// Makes the interleaved samples of a clip rendered on demand.
using ClipRender = std::function<std::vector<float>()>;

/// Immutable once made; every member may be used from any thread. Only the samples of a clip rendered on
/// demand wait for their render, which runs once.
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
  /// A clip of `frames` (>= 0) sample frames whose samples `render` makes the first time they are read
  /// (Samples, Sample, Peak or Render); playback without a device never reads them. `render` must give
  /// `frames * channels` samples (a debug build asserts; otherwise they are cut or padded with
  /// silence), must not log, and may only touch what it owns or captured, since Render may run it on a
  /// worker thread. Non-finite samples become 0. Bad formats log and give an empty clip, as FromFloat.
  static ClipRef Deferred(std::string name, int channels, int sampleRate, int64_t frames, ClipRender render);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  /// Number of sample frames (one sample per channel each).
  int64_t Frames() const { return frames_; }
  /// Length in seconds: Frames() / SampleRate().
  float Length() const { return static_cast<float>(LengthSeconds()); }
  double LengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }
  /// Interleaved samples, Frames() * Channels() of them; renders them first if they are not yet made.
  const std::vector<float>& Samples() const {
    Render();
    return samples_;
  }
  /// One sample; 0 outside the clip.
  float Sample(int64_t frame, int channel) const;
  /// Largest absolute sample value.
  float Peak() const;
  /// Makes the samples now if they are not yet made; a caller that arrives while another thread
  /// renders waits for it.
  void Render() const {
    if (!rendered_.load(std::memory_order_acquire)) RenderNow();
  }
  /// True once the samples exist (always for clips made from samples).
  bool IsRendered() const { return rendered_.load(std::memory_order_acquire); }

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
  void RenderNow() const;
  std::string name_;
  mutable std::vector<float> samples_;
  int channels_;
  int sampleRate_;
  int64_t frames_;
  mutable ClipRender render_;
  mutable std::mutex renderMutex_;
  mutable std::atomic<bool> rendered_{true};
};

}  // namespace eng
