// Audio clip: validated construction, rendering on demand and sample access.
#include "eng/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "eng/core/assert.h"
#include "eng/core/log.h"

namespace eng {
namespace {
// Builds clips of interleaved float samples, either at once or from a render function that runs
// later. FromInt16 and Silent prepare a float buffer and pass it to FromFloat, which checks the
// format and cleans the samples. Deferred checks the format itself and keeps just the frame count
// and the function, until RenderNow fills the clip under a mutex and publishes it through
// rendered_. A rejected format is logged and gives an empty mono clip at 48000 Hz rather than a
// null one.
bool ValidFormat(const std::string& name, int channels, int sampleRate, const char* where) {
  if (channels < 1 || channels > 2) {
    Log::Error("{}: clip '{}' has {} channels; only 1 or 2 are supported", where, name, channels);
    return false;
  }
  if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
    Log::Error("{}: clip '{}' has sample rate {} Hz, outside {}..{}", where, name, sampleRate,
               AudioClip::kMinSampleRate, AudioClip::kMaxSampleRate);
    return false;
  }
  return true;
}
}  // namespace

// Divides by the channel count, so the factories check the format before they construct.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int64_t>(samples_.size()) / channels) {}

ClipRef AudioClip::FromFloat(std::string name, std::vector<float> interleaved, int channels, int sampleRate) {
  if (!ValidFormat(name, channels, sampleRate, "AudioClip::FromFloat")) {
    return ClipRef(new AudioClip(std::move(name), {}, 1, 48000));
  }
  // Cuts a trailing partial frame: 7 stereo samples become 6, which is 3 whole frames.
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
  for (float& s : interleaved) {
    if (!std::isfinite(s)) s = 0.0f;
  }
  return ClipRef(new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

ClipRef AudioClip::FromInt16(std::string name, std::span<const int16_t> interleaved, int channels,
                             int sampleRate) {
  std::vector<float> samples(interleaved.size());
  // Maps -32768 to exactly -1 and 32767 to just under 1.
  std::transform(interleaved.begin(), interleaved.end(), samples.begin(),
                 [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return FromFloat(std::move(name), std::move(samples), channels, sampleRate);
}

ClipRef AudioClip::Silent(std::string name, float seconds, int channels, int sampleRate) {
  const double frames = std::max(0.0, static_cast<double>(seconds)) * sampleRate;
  // The clamp affects the buffer size only; FromFloat still gets the caller's channel count and
  // rejects a bad one.
  const size_t count =
      static_cast<size_t>(std::llround(frames)) * static_cast<size_t>(std::clamp(channels, 1, 2));
  return FromFloat(std::move(name), std::vector<float>(count, 0.0f), channels, sampleRate);
}

ClipRef AudioClip::Deferred(std::string name, int channels, int sampleRate, int64_t frames,
                            ClipRender render) {
  if (!ValidFormat(name, channels, sampleRate, "AudioClip::Deferred")) {
    return ClipRef(new AudioClip(std::move(name), {}, 1, 48000));
  }
  if (frames <= 0 || !render) return ClipRef(new AudioClip(std::move(name), {}, channels, sampleRate));
  auto clip = new AudioClip(std::move(name), {}, channels, sampleRate);
  // The constructor derived 0 frames from the empty buffer, so the promised length is set here,
  // before any samples exist.
  clip->frames_ = frames;
  clip->render_ = std::move(render);
  clip->rendered_.store(false, std::memory_order_release);
  return ClipRef(clip);
}

void AudioClip::RenderNow() const {
  const std::lock_guard lock(renderMutex_);
  if (rendered_.load(std::memory_order_acquire)) return;  // another thread finished it while we waited
  std::vector<float> samples = render_();
  const auto count = static_cast<size_t>(frames_ * channels_);
  ENG_ASSERT(samples.size() == count, "AudioClip::Deferred: the render gave the wrong sample count");
  // Where the assert is compiled out, a short render is padded with silence and a long one cut,
  // keeping Sample's index inside the buffer.
  samples.resize(count, 0.0f);
  for (float& s : samples) {
    if (!std::isfinite(s)) s = 0.0f;
  }
  samples_ = std::move(samples);
  // Frees whatever the function captured; it is not needed again.
  render_ = nullptr;
  // Stored last with release order, so a thread that loads true with acquire also sees the
  // finished samples.
  rendered_.store(true, std::memory_order_release);
}

float AudioClip::Sample(int64_t frame, int channel) const {
  if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  // In a stereo clip, frame 3 of channel 1 is at index 3 * 2 + 1 = 7.
  return Samples()[static_cast<size_t>(frame * channels_ + channel)];
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : Samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace eng
