// Audio system: owns the mixer, advances every playing sound by unscaled frame time, mixes it and
// hands the samples to the output device (or to nobody, headless).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "eng/audio/mixer.h"
#include "eng/core/world.h"

namespace eng {

class AudioSource;
class AudioListener;

enum class AudioBackend : uint8_t {
  Null,    ///< no device: playback advances exactly as with one, nothing is heard
  Device,  ///< the platform's sound device; falls back to Null (with a log line) when it cannot open
};

struct AudioSettings {
  AudioBackend backend = AudioBackend::Null;
  /// The mixer's groups (default: a lone "Master"; the game registers its own).
  MixerDef mixer;
  /// Output rate in Hz (the device converts when its own differs), within the clip limits.
  int sampleRate = 48000;
  /// Voices sounding at once; past it the oldest one-shot is cut. >= 1.
  int maxVoices = 64;
  /// Keep every mixed sample (stereo interleaved) for inspection, e.g. in tests.
  bool captureOutput = false;
  /// Output frames the device keeps queued to ride out frame-time jitter (about 43 ms at 48 kHz).
  int deviceLatencyFrames = 2048;
};

/// Runs at the end of every frame (Phase::EndOfFrame), after everything that can start, stop or
/// move a sound. Playback positions depend only on the frames' unscaled times, never on the
/// device, so a source's `IsPlaying` and `Time` read the same with or without one.
///
/// The device thread only copies finished samples out of a lock-free queue; the game thread never
/// waits for it. When the queue is full the surplus is dropped; when it runs dry the device plays
/// silence and queues up again before resuming.
class AudioSystem final : public System {
 public:
  /// Adds the system to the world. Call once per world.
  static AudioSystem& Install(World& world, AudioSettings settings = {});
  /// The current world's audio system, or nullptr.
  static AudioSystem* Get();

  explicit AudioSystem(AudioSettings settings);
  ~AudioSystem() override;

  Mixer& GetMixer() { return mixer_; }
  const Mixer& GetMixer() const { return mixer_; }
  int SampleRate() const { return settings_.sampleRate; }
  /// True when a device is open (false for Null and after a failed open).
  bool UsingDevice() const { return device_ != nullptr; }
  /// Voices that sounded in the last mixed block.
  int ActiveVoiceCount() const { return activeVoices_; }

  /// Freezes every sound where it is (the app went to the background); the device plays silence.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  /// Every mixed sample so far when capturing (stereo interleaved, `SampleRate()` Hz).
  const std::vector<float>& CapturedOutput() const { return captured_; }
  void ClearCapturedOutput() { captured_.clear(); }
  /// Output frames advanced since start.
  int64_t FramesProcessed() const { return framesProcessed_; }

  struct DeviceStats {
    int64_t framesPlayed = 0;   ///< frames the device took from the queue
    int64_t underruns = 0;      ///< times the queue ran dry while playing
    int64_t framesDropped = 0;  ///< mixed frames that did not fit the queue
    float peak = 0.0f;          ///< loudest sample the device has played
  };
  DeviceStats GetDeviceStats() const;

  /// Advances every sound by `frames` output frames and, when `out` is given, mixes them into it
  /// (2 * frames floats, overwritten). The frame loop calls this; benchmarks call it directly.
  void Process(int frames, float* out);

  void OnPhase(Phase phase) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  class Device;

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  void RegisterListener(AudioListener* listener);
  void UnregisterListener(AudioListener* listener);
  /// Makes room for one more voice and numbers it.
  uint64_t StartVoice();

  AudioSettings settings_;
  Mixer mixer_;
  std::unique_ptr<Device> device_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<float> scratch_;
  std::vector<float> captured_;
  double frameRemainder_ = 0.0;
  int64_t framesProcessed_ = 0;
  uint64_t nextSerial_ = 1;
  int activeVoices_ = 0;
  bool paused_ = false;
  bool warnedVoiceLimit_ = false;
};

}  // namespace eng
