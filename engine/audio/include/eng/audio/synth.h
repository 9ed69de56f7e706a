// Procedural sound building blocks: oscillators, noise, envelopes, filters, drums and note
// sequences rendered into a fixed-length mono track.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "eng/audio/audio_clip.h"
#include "eng/core/random.h"

namespace eng::synth {

/// Sample rate of every synthesised clip (Hz); equal to the default output rate, so no resampling.
inline constexpr int kRate = 48000;

/// Sample frames in `seconds` (rounded to the nearest frame).
int64_t FramesFor(double seconds);
/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float MidiHz(float midi);

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

/// Attack to full, decay towards `sustain` (exponential), then a linear release over the last
/// `release` seconds of the note. Times in seconds, levels 0..1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.01f;
  /// Level at `t` seconds into a note lasting `duration` seconds.
  float At(float t, float duration) const;
};

/// One note of a sequence, in beats.
struct Note {
  float beat = 0.0f;
  float beats = 1.0f;
  float midi = 60.0f;
  float velocity = 1.0f;
};

/// A mono buffer of a fixed length. Everything written past the end is cut, so a sound's length
/// is exactly what its track was made with. Noise comes from a seeded generator: the same calls
/// give the same samples every run.
class Track {
 public:
  /// @param seconds length, >= 0
  explicit Track(double seconds, uint64_t seed = 1);

  double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }

  /// Adds a tone from `start` for `duration` seconds whose frequency glides exponentially from
  /// `f0` to `f1` Hz; optional vibrato of `vibratoDepth` semitones at `vibratoHz`.
  void Tone(float start, float duration, float f0, float f1, Wave wave, float amplitude, const Envelope& env,
            float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
  /// Adds white noise shaped by `env`, band-limited by one-pole filters (0 = no filter).
  void Noise(float start, float duration, float amplitude, const Envelope& env, float lowpassHz = 0.0f,
             float highpassHz = 0.0f);
  /// A bass drum, a snare and a closed hi-hat hit at `start`.
  void Kick(float start, float amplitude);
  void Snare(float start, float amplitude);
  void Hat(float start, float amplitude);
  /// Adds notes at `bpm` starting `offset` seconds in.
  void Notes(float bpm, std::span<const Note> notes, Wave wave, float amplitude, const Envelope& env,
             float offset = 0.0f, float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
  /// Adds `other` scaled by `gain`, starting `start` seconds in.
  void Mix(const Track& other, float start, float gain);

  /// One-pole low-pass / high-pass over the whole track.
  void LowPass(float hz);
  void HighPass(float hz);
  /// Scales so the loudest sample is `peak` (silence stays silence).
  void Normalize(float peak);
  /// Linear fades over the first / last `seconds`.
  void FadeIn(float seconds);
  void FadeOut(float seconds);

  ClipRef ToClip(std::string name) const;

 private:
  int64_t Frame(float seconds) const;
  std::vector<float> samples_;
  Random random_;
};

}  // namespace eng::synth
