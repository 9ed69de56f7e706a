// Procedural sound building blocks.
#include "eng/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "eng/core/math.h"

namespace eng::synth {
namespace {
// Phases in this file count whole cycles, so this factor is applied only where a sine or a filter
// coefficient needs radians.
constexpr double kTwoPi = 6.283185307179586;

// Takes the phase in cycles and uses only its fractional part, so a phase that keeps growing needs
// no wrapping by the caller. The triangle starts at -1, reaches 1 at half a cycle and falls back.
// Noise ignores the phase and takes a draw from the track's generator, which shifts the draws of
// later noise.
float WaveAt(Wave wave, double phase, Random& random) {
  const double frac = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * frac));
    case Wave::Triangle:
      return static_cast<float>(frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac);
    case Wave::Square:
      return frac < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return static_cast<float>(2.0 * frac - 1.0);
    case Wave::Noise:
      return random.Range(-1.0f, 1.0f);
  }
  return 0.0f;
}

/// Coefficient of a one-pole filter with corner `hz`.
float OnePole(float hz) {
  // Near 0 for a low corner and closer to 1 for a high one. Callers use it as y += a * (x - y), so
  // 1 passes the input straight through.
  return 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / kRate);
}
}  // namespace

// Negative times become 0, so no caller gets a negative start or length from here.
int64_t FramesFor(double seconds) {
  return std::llround(std::max(0.0, seconds) * kRate);
}

// Note 69 is 440 Hz and 12 steps double the pitch, so 81 gives 880 Hz.
float MidiHz(float midi) {
  return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// The release lies inside the duration, scaling the level down over the last `release` seconds,
// even if the attack or decay is still running. An attack of 0 skips the first branch for t >= 0
// and so never divides by zero.
float Envelope::At(float t, float duration) const {
  if (t < 0.0f || t > duration) return 0.0f;
  float level;
  if (t < attack) {
    level = t / attack;
  } else {
    // After `decay` seconds the excess over the sustain level has shrunk to exp(-5), about 0.7
    // percent. A decay of 0 drops straight to sustain.
    const float k = decay > 0.0f ? std::exp(-5.0f * (t - attack) / decay) : 0.0f;
    level = sustain + (1.0f - sustain) * k;
  }
  const float toEnd = duration - t;
  if (release > 0.0f && toEnd < release) level *= toEnd / release;
  return level;
}

Track::Track(double seconds, uint64_t seed)
    : samples_(static_cast<size_t>(FramesFor(seconds)), 0.0f), random_(seed) {}

int64_t Track::Frame(float seconds) const {
  return FramesFor(seconds);
}

// Adds to what the track already holds, so layers mix in place. The pitch moves by equal ratios in
// equal times: 150 to 40 Hz passes about 77 Hz at the midpoint.
void Track::Tone(float start, float duration, float f0, float f1, Wave wave, float amplitude,
                 const Envelope& env, float vibratoHz, float vibratoDepth) {
  const int64_t first = Frame(start);
  const int64_t count = Frame(duration);
  const auto size = static_cast<int64_t>(samples_.size());
  const double ratio = f0 > 0.0f ? static_cast<double>(f1) / f0 : 1.0;
  double phase = 0.0;
  // A sound that runs past the end of the track is cut off; the track does not grow.
  for (int64_t i = 0; i < count && first + i < size; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = duration > 0.0f ? t / duration : 0.0;
    double f = ratio == 1.0 ? f0 : f0 * std::pow(ratio, u);
    // Depth is in semitones: 12 would swing the pitch an octave up and down.
    if (vibratoDepth != 0.0f) f *= std::pow(2.0, vibratoDepth / 12.0 * std::sin(kTwoPi * vibratoHz * t));
    samples_[static_cast<size_t>(first + i)] +=
        amplitude * env.At(static_cast<float>(t), duration) * WaveAt(wave, phase, random_);
    // Summing the phase step by step keeps the wave continuous while the frequency changes;
    // computing f * t afresh would bend the pitch.
    phase += f / kRate;
  }
}

// White noise goes through a low-pass, then a second low-pass whose output is subtracted to leave
// the highs. A corner of 0 turns that stage off.
void Track::Noise(float start, float duration, float amplitude, const Envelope& env, float lowpassHz,
                  float highpassHz) {
  const int64_t first = Frame(start);
  const int64_t count = Frame(duration);
  const auto size = static_cast<int64_t>(samples_.size());
  const float lp = lowpassHz > 0.0f ? OnePole(lowpassHz) : 1.0f;
  const float hp = highpassHz > 0.0f ? OnePole(highpassHz) : 0.0f;
  float low = 0.0f;
  float drift = 0.0f;
  for (int64_t i = 0; i < count && first + i < size; ++i) {
    low += lp * (random_.Range(-1.0f, 1.0f) - low);
    drift += hp * (low - drift);
    const float s = highpassHz > 0.0f ? low - drift : low;
    const float t = static_cast<float>(i) / kRate;
    samples_[static_cast<size_t>(first + i)] += amplitude * env.At(t, duration) * s;
  }
}

void Track::Kick(float start, float amplitude) {
  Tone(start, 0.3f, 150.0f, 40.0f, Wave::Sine, amplitude, {0.002f, 0.25f, 0.0f, 0.02f});
  Noise(start, 0.02f, amplitude * 0.3f, {0.001f, 0.015f, 0.0f, 0.005f}, 3000.0f);
}

void Track::Snare(float start, float amplitude) {
  Tone(start, 0.12f, 220.0f, 160.0f, Wave::Triangle, amplitude * 0.5f, {0.001f, 0.08f, 0.0f, 0.02f});
  Noise(start, 0.2f, amplitude, {0.001f, 0.12f, 0.0f, 0.03f}, 7000.0f, 900.0f);
}

void Track::Hat(float start, float amplitude) {
  Noise(start, 0.05f, amplitude, {0.001f, 0.03f, 0.0f, 0.01f}, 0.0f, 6000.0f);
}

// Note times are in beats: at 120 bpm a beat is 0.5 s, so a note at beat 3 starts 1.5 s after
// `offset`.
void Track::Notes(float bpm, std::span<const Note> notes, Wave wave, float amplitude, const Envelope& env,
                  float offset, float vibratoHz, float vibratoDepth) {
  const float beat = 60.0f / bpm;
  for (const Note& n : notes) {
    const float f = MidiHz(n.midi);
    Tone(offset + n.beat * beat, n.beats * beat, f, f, wave, amplitude * n.velocity, env, vibratoHz,
         vibratoDepth);
  }
}

void Track::Mix(const Track& other, float start, float gain) {
  const int64_t first = Frame(start);
  const auto size = static_cast<int64_t>(samples_.size());
  for (size_t i = 0; i < other.samples_.size() && first + static_cast<int64_t>(i) < size; ++i) {
    samples_[static_cast<size_t>(first) + i] += gain * other.samples_[i];
  }
}

void Track::LowPass(float hz) {
  const float a = OnePole(hz);
  float y = 0.0f;
  for (float& s : samples_) {
    y += a * (s - y);
    s = y;
  }
}

void Track::HighPass(float hz) {
  const float a = OnePole(hz);
  float low = 0.0f;
  for (float& s : samples_) {
    low += a * (s - low);
    s -= low;
  }
}

void Track::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // A silent track stays as it is, which also avoids dividing by zero.
  if (loudest <= 0.0f) return;
  const float k = peak / loudest;
  for (float& s : samples_) s *= k;
}

void Track::FadeIn(float seconds) {
  const auto n = std::min(samples_.size(), static_cast<size_t>(Frame(seconds)));
  for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Track::FadeOut(float seconds) {
  const auto n = std::min(samples_.size(), static_cast<size_t>(Frame(seconds)));
  // The divisor below is n - 1, so a single frame cannot be faded.
  if (n < 2) return;
  const size_t from = samples_.size() - n;
  // Reaches exactly 0 on the last sample.
  for (size_t i = 0; i < n; ++i)
    samples_[from + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
}

ClipRef Track::ToClip(std::string name) const {
  return AudioClip::FromFloat(std::move(name), samples_, 1, kRate);
}

}  // namespace eng::synth
