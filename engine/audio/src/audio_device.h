// The sound device behind the audio system: opens the platform output and feeds it from a queue.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "eng/audio/audio_system.h"
#include "sample_ring.h"

namespace eng {

class AudioSystem::Device {
 public:
  /// Opens the default output at `sampleRate` Hz, stereo float. nullptr (with a log line) when the
  /// platform has no usable device.
  static std::unique_ptr<Device> Open(int sampleRate, int latencyFrames);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  /// Game thread: queues mixed stereo frames; whatever does not fit is counted as dropped.
  void Write(const float* frames, int count);
  DeviceStats Stats() const;

 private:
  Device(int latencyFrames);
  static void Callback(void* self, uint8_t* stream, int len);
  void Fill(float* out, int frames);

  uint32_t deviceId_ = 0;
  SampleRing ring_;
  int latencyFrames_;
  bool buffering_ = true;  // device thread only
  std::atomic<int64_t> played_{0};
  std::atomic<int64_t> underruns_{0};
  std::atomic<int64_t> dropped_{0};
  std::atomic<float> peak_{0.0f};
};

}  // namespace eng
