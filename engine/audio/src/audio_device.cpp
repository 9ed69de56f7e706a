// The sound device: platform output opened through the window layer, fed from a lock-free queue.
#include "audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "eng/core/log.h"

namespace eng {
namespace {
// Opens an SDL output and moves mixed stereo frames from the game thread to SDL's audio thread.
// Write puts frames in the ring, and SDL calls Callback, which has Fill take them out. Fill waits
// for a cushion of latencyFrames_ before playing, returns to waiting when the ring runs dry and
// skips ahead when too much is queued. The counters are atomics because Stats reads them from
// outside the audio thread.
constexpr int kDeviceBufferFrames = 512;
}  // namespace

// The ring holds eight times the latency, well above the threefold level at which Fill skips, so
// moderate bursts fit before Write has to drop frames.
AudioSystem::Device::Device(int latencyFrames)
    : ring_(static_cast<size_t>(std::max(latencyFrames, kDeviceBufferFrames) * 8)),
      latencyFrames_(latencyFrames) {}

std::unique_ptr<AudioSystem::Device> AudioSystem::Device::Open(int sampleRate, int latencyFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error("AudioSystem: no sound device ({}); sound is silent", SDL_GetError());
    return nullptr;
  }
  // The cushion is at least one device buffer, so a callback of that size can be filled as soon as
  // buffering ends.
  std::unique_ptr<Device> device(new Device(std::max(latencyFrames, kDeviceBufferFrames)));
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = SampleRing::kChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &Device::Callback;
  // SDL keeps this raw pointer. The Device lives on the heap, so its address stays the same when
  // the unique_ptr is returned.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No allowed changes: the platform converts when its own format differs.
  device->deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->deviceId_ == 0) {
    Log::Error("AudioSystem: could not open the sound device ({}); sound is silent", SDL_GetError());
    // The destructor does nothing while deviceId_ is 0, so the subsystem has to be released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; callbacks start with this call, after the device is fully set up.
  SDL_PauseAudioDevice(device->deviceId_, 0);
  return device;
}

AudioSystem::Device::~Device() {
  if (deviceId_ != 0) {
    // Closing stops the callback before ring_ and the counters it uses are destroyed.
    SDL_CloseAudioDevice(deviceId_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioSystem::Device::Write(const float* frames, int count) {
  // When the ring is full, the tail of this block is lost, not the older frames already queued.
  const size_t written = ring_.Write(frames, static_cast<size_t>(count));
  if (written < static_cast<size_t>(count)) {
    dropped_.fetch_add(count - static_cast<int64_t>(written), std::memory_order_relaxed);
  }
}

AudioSystem::DeviceStats AudioSystem::Device::Stats() const {
  return {played_.load(std::memory_order_relaxed), underruns_.load(std::memory_order_relaxed),
          dropped_.load(std::memory_order_relaxed), peak_.load(std::memory_order_relaxed)};
}

void AudioSystem::Device::Callback(void* self, uint8_t* stream, int len) {
  // SDL gives the length in bytes: 4096 bytes of stereo float are 512 frames.
  const int frames = len / static_cast<int>(sizeof(float) * SampleRing::kChannels);
  static_cast<Device*>(self)->Fill(reinterpret_cast<float*>(stream), frames);
}

void AudioSystem::Device::Fill(float* out, int frames) {
  const size_t want = static_cast<size_t>(frames);
  size_t got = 0;
  // With a latency of 2048 frames, 7000 queued frames exceed 6144, so 4952 are skipped and 2048
  // remain.
  const size_t available = ring_.Available();
  if (buffering_) {
    // Start (or restart after running dry) only with a cushion queued.
    if (available >= static_cast<size_t>(latencyFrames_)) buffering_ = false;
  } else if (available > static_cast<size_t>(latencyFrames_) * 3) {
    // The game ran ahead of the device (a long frame, clock drift): catch up to keep latency low.
    ring_.Skip(available - static_cast<size_t>(latencyFrames_));
  }
  if (!buffering_) {
    got = ring_.Read(out, want);
    // A short read counts as one underrun however many frames are missing, and playback then waits
    // for a new cushion instead of stuttering on small scraps.
    if (got < want) {
      buffering_ = true;
      underruns_.fetch_add(1, std::memory_order_relaxed);
    }
  }
  // The callback must fill the whole buffer, so whatever the ring did not supply becomes silence.
  std::memset(out + got * SampleRing::kChannels, 0, (want - got) * SampleRing::kChannels * sizeof(float));
  played_.fetch_add(static_cast<int64_t>(got), std::memory_order_relaxed);
  // A separate load and store is enough because only Fill writes peak_. It holds the highest level
  // since opening.
  float loudest = peak_.load(std::memory_order_relaxed);
  for (size_t i = 0; i < got * SampleRing::kChannels; ++i) loudest = std::max(loudest, std::fabs(out[i]));
  peak_.store(loudest, std::memory_order_relaxed);
}

}  // namespace eng
