// The game's sound bank: one seeded recipe per effect and jingle.
//
// [SECTION] Table
// [SECTION] Recipes
// [SECTION] Bank
#include "content/sound/synth_bank.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "eng/audio/synth.h"
#include "eng/core/log.h"

namespace game {
namespace {

using eng::synth::Envelope;
using eng::synth::Note;
using eng::synth::Track;
using eng::synth::Wave;

// [SECTION] Table

constexpr int kCount = static_cast<int>(SynthSound::Count);

// Indexed by the enum value, so rows must stay in the order of SynthSound. A missing row still
// compiles and leaves the last entry with an empty name and zero length, which Make then reports
// as unknown. Most recipes place their notes at fixed times, so changing a length here does not
// stretch the sound.
constexpr std::array<SynthSoundInfo, kCount> kInfo = {{
    {"Click", 0.08f, false},       {"RewardClick", 0.25f, false},  {"PowerClick", 0.3f, false},
    {"Tick", 0.1f, false},         {"TickFast", 1.0f, true},       {"TickFaster", 1.0f, true},
    {"TimeOver", 1.2f, false},     {"MoreTime", 0.6f, false},      {"OverTime", 1.0f, false},
    {"Reward", 0.9f, false},       {"SpinWheel", 3.0f, false},     {"Coin", 0.35f, false},
    {"CollectSpeed", 0.5f, false}, {"JingleWin", 2.0f, false},     {"JingleLose", 2.0f, false},
    {"Footstep", 0.6f, true},      {"Jump", 0.35f, false},         {"Push", 0.3f, false},
    {"PushFall", 0.7f, false},     {"PuddleFall", 0.8f, false},    {"PlayerFall1", 1.0f, false},
    {"PlayerFall2", 1.2f, false},  {"PlayerDie1", 0.6f, false},    {"PlayerDie2", 0.7f, false},
    {"Slap", 0.25f, false},        {"HitBed", 0.5f, false},        {"Whoosh", 0.4f, false},
    {"TapTug", 0.12f, false},      {"Tugging", 1.0f, false},       {"TugWin", 1.5f, false},
    {"MarbleThrow", 0.3f, false},  {"MarbleLanding", 0.3f, false}, {"GunShot", 0.6f, false},
    {"MineExplode", 1.5f, false},  {"SawHit", 0.6f, false},        {"SpikeUp", 0.3f, false},
    {"SpikeDown", 0.3f, false},    {"KnifePickedUp", 0.3f, false}, {"KnifeAttack", 0.35f, false},
    {"GlassBreak", 1.2f, false},   {"GlassLanding", 0.4f, false},  {"BreakMetal", 0.8f, false},
    {"BreakWood", 0.7f, false},    {"BreakRock", 0.8f, false},     {"CrateScrape", 0.5f, true},
    {"DollRotation", 1.2f, false}, {"DollScanning", 1.5f, false},  {"DollWarning", 0.8f, false},
    {"DollSing1", 3.0f, false},    {"DollSing2", 3.5f, false},     {"DollSing3", 4.0f, false},
    {"DollLaugh1", 1.2f, false},   {"DollLaugh2", 1.5f, false},
}};

// The zero length is what Make tests for to recognise a value outside the enumeration.
constexpr SynthSoundInfo kNone{"None", 0.0f, false};

// Unlike SynthBank::Info this does not check the index, so it is only for sounds inside the
// enumeration. Recipes shared by two sounds use it to fit each one's own length.
float Length(SynthSound sound) {
  return kInfo[static_cast<size_t>(sound)].seconds;
}

// Percussive envelopes used across recipes.
constexpr Envelope kBlip{0.001f, 0.04f, 0.0f, 0.005f};
constexpr Envelope kPluck{0.003f, 0.15f, 0.0f, 0.02f};
constexpr Envelope kHold{0.01f, 0.2f, 0.7f, 0.05f};
constexpr Envelope kThud{0.001f, 0.12f, 0.0f, 0.02f};

// [SECTION] Recipes

/// A chime run: each note `gap` seconds after the last.
void Arpeggio(Track& track, std::initializer_list<float> midis, float start, float gap, float length,
              Wave wave, float amplitude) {
  float at = start;
  for (float m : midis) {
    // Equal start and end frequencies keep the note at a steady pitch.
    const float f = eng::synth::MidiHz(m);
    track.Tone(at, length, f, f, wave, amplitude, kPluck);
    // A quieter sine one octave up brightens the note.
    track.Tone(at, length, f * 2.0f, f * 2.0f, Wave::Sine, amplitude * 0.3f, kPluck);
    // A length greater than the gap makes notes overlap. The last one must still end inside the
    // clip: Reward starts its sixth note at 5 * 0.08 = 0.4 s and holds it 0.4 s, ending at 0.8 of
    // 0.9 s.
    at += gap;
  }
}

/// A sung line: a soft saw with vibrato, filtered towards an "ah".
void Sing(Track& track, float bpm, std::initializer_list<Note> notes) {
  // Copied to a vector because both layers below play the same line.
  const std::vector<Note> line(notes);
  track.Notes(bpm, line, Wave::Saw, 0.5f, {0.04f, 0.2f, 0.8f, 0.08f}, 0.1f, 5.5f, 0.25f);
  // The sine layer repeats the saw's timing and vibrato values exactly, so the two move together
  // and are heard as one voice.
  track.Notes(bpm, line, Wave::Sine, 0.4f, {0.04f, 0.2f, 0.8f, 0.08f}, 0.1f, 5.5f, 0.25f);
  track.LowPass(2500.0f);
}

// Each syllable starts one gap after the last and a semitone lower. DollLaugh1 (5, 0.2, 72) starts
// syllables at 0.05 to 0.85 s on notes 72 down to 68, and the last ends at 0.99 of 1.2 s.
void Laugh(Track& track, int syllables, float gap, float topMidi) {
  for (int i = 0; i < syllables; ++i) {
    const float at = 0.05f + static_cast<float>(i) * gap;
    const float f = eng::synth::MidiHz(topMidi - static_cast<float>(i));
    // Voicing only 70% of the gap leaves a pause between syllables, and the glide down to 90% of
    // the pitch gives each one a falling tone.
    track.Tone(at, gap * 0.7f, f, f * 0.9f, Wave::Saw, 0.5f, {0.01f, 0.1f, 0.3f, 0.05f}, 7.0f, 0.4f);
    // A short breath of noise marks the start of the syllable.
    track.Noise(at, gap * 0.3f, 0.15f, kBlip, 4000.0f, 800.0f);
  }
  track.LowPass(3000.0f);
}

// One burst of noise for the impact, then shards of ringing sine at random times within the spread
// and random pitches within two octaves above lowMidi. The generator has its own fixed seed, so
// the scatter is the same on every render.
void Shatter(Track& track, int shards, float spread, float lowMidi) {
  eng::Random random(99);
  track.Noise(0.0f, 0.25f, 0.8f, {0.001f, 0.2f, 0.0f, 0.02f}, 0.0f, 2500.0f);
  for (int i = 0; i < shards; ++i) {
    // The draws run in a fixed order of time, pitch, amplitude. Adding or reordering one changes
    // every shard after it.
    const float at = random.Range(0.0f, spread);
    const float f = eng::synth::MidiHz(random.Range(lowMidi, lowMidi + 24.0f));
    // Just one draw sits inside this argument list. C++ leaves the evaluation order of arguments
    // open, so a second one here could make the result depend on the compiler.
    track.Tone(at, 0.25f, f, f * 1.02f, Wave::Sine, random.Range(0.1f, 0.3f), kPluck);
  }
}

// A falling body thump and a noise burst, followed by pieces that land further and further apart.
// The caller chooses the material through the body pitch, the noise band and the wave of the
// pieces.
void Break(Track& track, float bodyHz, float noiseLow, float noiseHigh, Wave ring, int pieces) {
  track.Tone(0.0f, 0.25f, bodyHz, bodyHz * 0.5f, Wave::Sine, 0.8f, kThud);
  // Noise takes the upper edge of the band before the lower one, the reverse of this function's
  // own parameters.
  track.Noise(0.0f, 0.5f, 0.7f, {0.001f, 0.3f, 0.0f, 0.05f}, noiseHigh, noiseLow);
  for (int i = 1; i <= pieces; ++i) {
    // The square spreads the pieces out: the delay is 0.025 * i * i + 0.05, so four pieces land at
    // 0.075, 0.15, 0.275 and 0.45 s.
    const float at = 0.05f * static_cast<float>(i * i) * 0.5f + 0.05f;
    // Each later piece starts higher, at 1.7, 1.9, 2.1 and 2.3 times the body pitch, and all of
    // them fall back to it.
    track.Tone(at, 0.12f, bodyHz * (1.5f + 0.2f * static_cast<float>(i)), bodyHz, ring, 0.25f, kBlip);
    track.Noise(at, 0.06f, 0.3f, kBlip, noiseHigh, noiseLow);
  }
}

// For the looping sounds the times must divide the clip evenly, counting the step from the last
// tick round to the first of the next pass.
void Tick(Track& track, std::initializer_list<float> times, float hz) {
  for (float at : times) {
    track.Tone(at, 0.05f, hz, hz * 0.8f, Wave::Square, 0.4f, kBlip);
    track.Noise(at, 0.02f, 0.3f, kBlip, 0.0f, 3000.0f);
  }
}

// Clicks, ticks, rewards and jingles.
void RenderInterfaceSound(SynthSound sound, Track& track) {
  // A sound without a case falls to the default and draws nothing, with no log line. The same
  // holds for the other family switches.
  switch (sound) {
    case SynthSound::Click:
      track.Tone(0.0f, 0.06f, 1800.0f, 900.0f, Wave::Sine, 0.8f, kBlip);
      track.Noise(0.0f, 0.01f, 0.3f, kBlip, 0.0f, 2000.0f);
      break;
    case SynthSound::RewardClick:
      Arpeggio(track, {84, 91}, 0.0f, 0.06f, 0.18f, Wave::Triangle, 0.6f);
      break;
    case SynthSound::PowerClick:
      track.Tone(0.0f, 0.25f, 300.0f, 1200.0f, Wave::Square, 0.3f, kPluck);
      track.Tone(0.0f, 0.25f, 600.0f, 2400.0f, Wave::Sine, 0.4f, kPluck);
      break;
    case SynthSound::Tick:
      Tick(track, {0.0f}, 2200.0f);
      break;
    case SynthSound::TickFast:
      // In a one-second loop, ticks at 0 and 0.5 s keep an even half-second beat across the seam.
      Tick(track, {0.0f, 0.5f}, 2400.0f);
      break;
    case SynthSound::TickFaster:
      Tick(track, {0.0f, 0.25f, 0.5f, 0.75f}, 2800.0f);
      break;
    case SynthSound::TimeOver:
      track.Tone(0.0f, 1.1f, 220.0f, 200.0f, Wave::Square, 0.4f, {0.01f, 0.5f, 0.6f, 0.2f});
      track.Tone(0.0f, 1.1f, 277.0f, 250.0f, Wave::Saw, 0.3f, {0.01f, 0.5f, 0.6f, 0.2f});
      track.LowPass(3000.0f);
      break;
    case SynthSound::MoreTime:
      Arpeggio(track, {72, 76, 79, 84}, 0.0f, 0.1f, 0.25f, Wave::Triangle, 0.5f);
      break;
    case SynthSound::OverTime:
      for (int i = 0; i < 3; ++i)
        track.Tone(0.3f * static_cast<float>(i), 0.25f, 880.0f, 660.0f, Wave::Square, 0.3f, kHold);
      break;
    case SynthSound::Reward:
      Arpeggio(track, {72, 76, 79, 84, 88, 91}, 0.0f, 0.08f, 0.4f, Wave::Sine, 0.5f);
      break;
    case SynthSound::SpinWheel: {
      // Ratchet clicks slowing down as the wheel loses speed.
      float at = 0.0f;
      // The gap grows by 6% per click, from 0.04 s to about 0.2 s. That gives 29 clicks, the last
      // near 2.74 s; the 2.9 s bound leaves room for a 0.03 s click inside the 3 s clip.
      float gap = 0.04f;
      while (at < 2.9f) {
        track.Tone(at, 0.03f, 2500.0f, 1800.0f, Wave::Square, 0.3f, kBlip);
        at += gap;
        gap *= 1.06f;
      }
      break;
    }
    case SynthSound::Coin:
      Arpeggio(track, {88, 95}, 0.0f, 0.07f, 0.28f, Wave::Square, 0.3f);
      break;
    case SynthSound::CollectSpeed:
      track.Tone(0.0f, 0.45f, 400.0f, 1600.0f, Wave::Triangle, 0.5f, {0.01f, 0.3f, 0.3f, 0.1f});
      track.Noise(0.0f, 0.45f, 0.2f, {0.2f, 0.2f, 0.0f, 0.1f}, 6000.0f, 1500.0f);
      break;
    case SynthSound::JingleWin:
      // The run puts notes at 0, 0.15, 0.3 and 0.45 s, so the two held notes below enter at 0.6 s
      // exactly on the next step and ring until 1.9 of 2 s.
      Arpeggio(track, {72, 76, 79, 84}, 0.0f, 0.15f, 0.3f, Wave::Square, 0.3f);
      track.Tone(0.6f, 1.3f, eng::synth::MidiHz(84), eng::synth::MidiHz(84), Wave::Triangle, 0.5f,
                 {0.01f, 0.5f, 0.5f, 0.5f}, 6.0f, 0.15f);
      track.Tone(0.6f, 1.3f, eng::synth::MidiHz(88), eng::synth::MidiHz(88), Wave::Triangle, 0.4f,
                 {0.01f, 0.5f, 0.5f, 0.5f}, 6.0f, 0.15f);
      break;
    case SynthSound::JingleLose:
      Arpeggio(track, {67, 66, 65}, 0.0f, 0.3f, 0.35f, Wave::Square, 0.3f);
      // The slide begins at 0.9 s, where a fourth note of the run would fall, and carries the
      // descent on from 64 to 62.
      track.Tone(0.9f, 1.05f, eng::synth::MidiHz(64), eng::synth::MidiHz(62), Wave::Saw, 0.35f,
                 {0.01f, 0.6f, 0.5f, 0.4f}, 5.0f, 0.3f);
      track.LowPass(2500.0f);
      break;
    default:
      break;
  }
}

// Steps, falls, hits and the tug rope.
void RenderBodySound(SynthSound sound, Track& track) {
  switch (sound) {
    case SynthSound::Footstep:
      // Two steps 0.3 s apart in a 0.6 s loop keep the pace even when it repeats.
      for (float at : {0.0f, 0.3f}) {
        track.Tone(at, 0.08f, 120.0f, 70.0f, Wave::Sine, 0.6f, kThud);
        track.Noise(at, 0.07f, 0.4f, kBlip, 2500.0f, 300.0f);
      }
      break;
    case SynthSound::Jump:
      track.Tone(0.0f, 0.3f, 250.0f, 700.0f, Wave::Square, 0.25f, kPluck);
      track.Noise(0.0f, 0.3f, 0.3f, {0.05f, 0.2f, 0.0f, 0.05f}, 3000.0f, 600.0f);
      break;
    case SynthSound::Push:
      track.Tone(0.0f, 0.15f, 180.0f, 90.0f, Wave::Sine, 0.7f, kThud);
      track.Noise(0.0f, 0.25f, 0.4f, {0.02f, 0.15f, 0.0f, 0.05f}, 2000.0f, 200.0f);
      break;
    case SynthSound::PushFall:
      track.Noise(0.0f, 0.35f, 0.4f, {0.05f, 0.3f, 0.0f, 0.05f}, 3000.0f, 500.0f);
      // The thud waits until 0.4 s, just after the rush of air has ended at 0.35 s.
      track.Tone(0.4f, 0.25f, 110.0f, 50.0f, Wave::Sine, 0.9f, kThud);
      break;
    case SynthSound::PuddleFall:
      track.Noise(0.0f, 0.7f, 0.7f, {0.005f, 0.4f, 0.0f, 0.1f}, 5000.0f, 400.0f);
      for (int i = 0; i < 5; ++i) {
        const float at = 0.05f + 0.09f * static_cast<float>(i);
        // The drops start at rising pitches, 600 to 1200 Hz, but all sweep up to the same 1400 Hz.
        track.Tone(at, 0.08f, 600.0f + 150.0f * static_cast<float>(i), 1400.0f, Wave::Sine, 0.2f, kBlip);
      }
      break;
    case SynthSound::PlayerFall1:
    case SynthSound::PlayerFall2: {
      // The cry fills all but the last quarter second and the landing takes the rest: PlayerFall1
      // lands at 0.75 of 1 s, PlayerFall2 at 0.95 of 1.2 s.
      const float len = Length(sound);
      track.Tone(0.0f, len - 0.25f, 700.0f, 180.0f, Wave::Saw, 0.35f, {0.02f, 0.3f, 0.7f, 0.1f}, 6.0f, 0.5f);
      // Filtered before the thud is added, so that only the cry is muffled.
      track.LowPass(2000.0f);
      track.Tone(len - 0.25f, 0.24f, 100.0f, 45.0f, Wave::Sine, 0.9f, kThud);
      break;
    }
    case SynthSound::PlayerDie1:
    case SynthSound::PlayerDie2: {
      // The two cries differ in starting pitch, falling from 260 to 156 Hz or from 200 to 120 Hz.
      const float top = sound == SynthSound::PlayerDie1 ? 260.0f : 200.0f;
      track.Tone(0.0f, 0.5f, top, top * 0.6f, Wave::Saw, 0.5f, {0.01f, 0.3f, 0.4f, 0.1f}, 8.0f, 0.6f);
      track.Noise(0.0f, 0.3f, 0.2f, kPluck, 2500.0f, 400.0f);
      track.LowPass(1800.0f);
      break;
    }
    case SynthSound::Slap:
      track.Noise(0.0f, 0.2f, 0.9f, {0.001f, 0.08f, 0.0f, 0.02f}, 8000.0f, 1000.0f);
      track.Tone(0.0f, 0.06f, 300.0f, 150.0f, Wave::Sine, 0.4f, kBlip);
      break;
    case SynthSound::HitBed:
      track.Tone(0.0f, 0.3f, 90.0f, 50.0f, Wave::Sine, 0.8f, kThud);
      track.Noise(0.0f, 0.4f, 0.3f, {0.01f, 0.25f, 0.0f, 0.05f}, 800.0f);
      break;
    case SynthSound::Whoosh:
    case SynthSound::MarbleThrow:
      // The noise runs for the sound's own length, 0.4 s for Whoosh and 0.3 s for MarbleThrow.
      track.Noise(0.0f, Length(sound), 0.8f, {0.12f, 0.2f, 0.0f, 0.1f}, 2500.0f, 400.0f);
      break;
    case SynthSound::TapTug:
      track.Tone(0.0f, 0.1f, 500.0f, 250.0f, Wave::Triangle, 0.6f, kBlip);
      track.Noise(0.0f, 0.04f, 0.3f, kBlip, 5000.0f, 1000.0f);
      break;
    case SynthSound::Tugging:
      // Four heaves a quarter second apart, each held 0.2 s, so a short slack separates them.
      for (int i = 0; i < 4; ++i) {
        const float at = 0.25f * static_cast<float>(i);
        track.Tone(at, 0.2f, 80.0f, 95.0f, Wave::Saw, 0.4f, kHold, 12.0f, 0.8f);
        track.Noise(at, 0.2f, 0.2f, kHold, 1200.0f, 200.0f);
      }
      track.LowPass(1500.0f);
      break;
    case SynthSound::TugWin:
      track.Noise(0.0f, 1.4f, 0.4f, {0.3f, 0.8f, 0.3f, 0.3f}, 4000.0f, 500.0f);
      Arpeggio(track, {67, 72, 76, 79}, 0.1f, 0.12f, 0.5f, Wave::Square, 0.25f);
      break;
    case SynthSound::MarbleLanding:
      // The gaps shrink from 0.09 to 0.07 s, like a marble's bounces dying down.
      for (float at : {0.0f, 0.09f, 0.16f}) track.Tone(at, 0.08f, 3200.0f, 3000.0f, Wave::Sine, 0.5f, kBlip);
      break;
    default:
      break;
  }
}

// Weapons, traps and breakage.
void RenderHazardSound(SynthSound sound, Track& track) {
  switch (sound) {
    case SynthSound::GunShot:
      track.Noise(0.0f, 0.5f, 1.0f, {0.001f, 0.25f, 0.0f, 0.05f}, 6000.0f);
      track.Tone(0.0f, 0.2f, 160.0f, 40.0f, Wave::Sine, 1.0f, kThud);
      break;
    case SynthSound::MineExplode:
      track.Noise(0.0f, 1.4f, 1.0f, {0.002f, 0.9f, 0.0f, 0.2f}, 1500.0f);
      track.Tone(0.0f, 0.8f, 90.0f, 30.0f, Wave::Sine, 1.0f, {0.002f, 0.6f, 0.0f, 0.1f});
      break;
    case SynthSound::SawHit:
      track.Tone(0.0f, 0.55f, 900.0f, 700.0f, Wave::Saw, 0.4f, {0.005f, 0.3f, 0.4f, 0.1f}, 30.0f, 0.6f);
      track.Noise(0.0f, 0.4f, 0.4f, kPluck, 0.0f, 3000.0f);
      track.LowPass(7000.0f);
      break;
    case SynthSound::SpikeUp:
    case SynthSound::SpikeDown: {
      // Both directions share one recipe: the sweep rises from 400 to 1200 Hz for up and runs
      // backwards for down, and the same click ends either.
      const bool up = sound == SynthSound::SpikeUp;
      track.Tone(0.0f, 0.2f, up ? 400.0f : 1200.0f, up ? 1200.0f : 400.0f, Wave::Saw, 0.3f, kPluck);
      track.Tone(0.18f, 0.1f, 1500.0f, 1500.0f, Wave::Sine, 0.3f, kBlip);
      track.Noise(0.0f, 0.2f, 0.25f, kPluck, 0.0f, 2000.0f);
      break;
    }
    case SynthSound::KnifePickedUp:
      track.Tone(0.0f, 0.28f, 2600.0f, 3400.0f, Wave::Sine, 0.4f, kPluck);
      // The second partial stays at 1.5 times the first at both ends of the sweep, so the interval
      // holds as the pitch rises.
      track.Tone(0.0f, 0.28f, 3900.0f, 5100.0f, Wave::Sine, 0.2f, kPluck);
      track.Noise(0.0f, 0.2f, 0.2f, kPluck, 0.0f, 5000.0f);
      break;
    case SynthSound::KnifeAttack:
      track.Noise(0.0f, 0.2f, 0.6f, {0.06f, 0.1f, 0.0f, 0.04f}, 4000.0f, 800.0f);
      // The blow lands at 0.18 s, as the swing's noise is running out.
      track.Tone(0.18f, 0.15f, 140.0f, 70.0f, Wave::Sine, 0.7f, kThud);
      break;
    case SynthSound::GlassBreak:
      Shatter(track, 14, 0.6f, 84.0f);
      break;
    case SynthSound::GlassLanding:
      track.Tone(0.0f, 0.2f, 110.0f, 60.0f, Wave::Sine, 0.8f, kThud);
      track.Tone(0.0f, 0.35f, 2100.0f, 2100.0f, Wave::Sine, 0.15f, kPluck);
      break;
    case SynthSound::BreakMetal:
      Break(track, 300.0f, 1500.0f, 9000.0f, Wave::Square, 4);
      break;
    case SynthSound::BreakWood:
      Break(track, 160.0f, 300.0f, 3000.0f, Wave::Triangle, 3);
      break;
    case SynthSound::BreakRock:
      Break(track, 90.0f, 150.0f, 2000.0f, Wave::Sine, 4);
      break;
    case SynthSound::CrateScrape:
      // Noise and tone both fill the whole half second, because this clip loops and any shortfall
      // would be heard as a gap on each pass.
      track.Noise(0.0f, 0.5f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}, 1200.0f, 200.0f);
      track.Tone(0.0f, 0.5f, 60.0f, 60.0f, Wave::Saw, 0.15f, {0.0f, 0.0f, 1.0f, 0.0f}, 9.0f, 1.0f);
      break;
    default:
      break;
  }
}

// The doll turning, scanning, singing and laughing.
void RenderDollSound(SynthSound sound, Track& track) {
  switch (sound) {
    case SynthSound::DollRotation:
      // A big mechanical head turning: a rising servo whine over a grinding rumble.
      track.Tone(0.0f, 1.15f, 140.0f, 210.0f, Wave::Saw, 0.35f, {0.1f, 0.5f, 0.8f, 0.2f}, 14.0f, 0.3f);
      track.Noise(0.0f, 1.15f, 0.3f, {0.1f, 0.5f, 0.8f, 0.2f}, 900.0f, 100.0f);
      track.LowPass(2500.0f);
      break;
    case SynthSound::DollScanning:
      // Five beeps from 0 to 1.2 s over a low drone that lasts nearly the whole clip.
      for (int i = 0; i < 5; ++i)
        track.Tone(0.3f * static_cast<float>(i), 0.15f, 1320.0f, 1320.0f, Wave::Sine, 0.4f, kHold);
      track.Tone(0.0f, 1.45f, 60.0f, 60.0f, Wave::Saw, 0.1f, {0.1f, 0.5f, 1.0f, 0.2f});
      track.LowPass(4000.0f);
      break;
    case SynthSound::DollWarning:
      track.Tone(0.0f, 0.75f, eng::synth::MidiHz(76), eng::synth::MidiHz(70), Wave::Saw, 0.4f,
                 {0.01f, 0.4f, 0.6f, 0.2f}, 6.0f, 0.3f);
      // The same six-semitone fall one octave below, so the two voices slide in parallel.
      track.Tone(0.0f, 0.75f, eng::synth::MidiHz(64), eng::synth::MidiHz(58), Wave::Square, 0.2f,
                 {0.01f, 0.4f, 0.6f, 0.2f});
      track.LowPass(3000.0f);
      break;
    case SynthSound::DollSing1:
      // Notes are start, length and pitch, with times in beats. At 120 beats a minute a beat is
      // 0.5 s, so these four beats end at 2 s and leave a second of the clip empty.
      Sing(track, 120.0f, {{0, 1, 79}, {1, 0.5f, 76}, {1.5f, 0.5f, 76}, {2, 1, 79}, {3, 1, 76}});
      break;
    case SynthSound::DollSing2:
      Sing(track, 120.0f,
           {{0, 0.5f, 79}, {0.5f, 0.5f, 79}, {1, 1, 76}, {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1.5f, 76}});
      break;
    case SynthSound::DollSing3:
      Sing(track, 120.0f,
           {{0, 1, 79},
            {1, 1, 76},
            {2, 0.5f, 81},
            {2.5f, 0.5f, 79},
            {3, 1, 76},
            {4, 0.5f, 74},
            {4.5f, 1.5f, 72}});
      break;
    case SynthSound::DollLaugh1:
      Laugh(track, 5, 0.2f, 72.0f);
      break;
    case SynthSound::DollLaugh2:
      Laugh(track, 7, 0.19f, 75.0f);
      break;
    default:
      break;
  }
}

// Hands the sound to its family's recipes by its place in the enumeration.
void Render(SynthSound sound, Track& track) {
  // Footstep, GunShot and DollRotation must stay the first entries of their groups in SynthSound.
  // A sound added to the wrong group reaches a switch that has no case for it and comes out with
  // nothing drawn.
  if (sound < SynthSound::Footstep) {
    RenderInterfaceSound(sound, track);
  } else if (sound < SynthSound::GunShot) {
    RenderBodySound(sound, track);
  } else if (sound < SynthSound::DollRotation) {
    RenderHazardSound(sound, track);
  } else {
    RenderDollSound(sound, track);
  }
}

}  // namespace

// [SECTION] Bank

const SynthSoundInfo& SynthBank::Info(SynthSound sound) {
  // Count itself is the first value that gets the placeholder. The reference points at a constant
  // table, so it stays valid for the life of the program.
  const auto i = static_cast<size_t>(sound);
  return i < kInfo.size() ? kInfo[i] : kNone;
}

namespace {

// The finished samples of a sound inside the enumeration.
std::vector<float> RenderSamples(SynthSound sound) {
  // Uses constant tables and a local track only. Keep it and the recipes free of shared mutable
  // state, because clips from Get may run this on any thread.
  const SynthSoundInfo& info = SynthBank::Info(sound);
  // The seed depends on the enum value, so a sound renders the same each time, but inserting an
  // entry in SynthSound reseeds every sound after it.
  Track track(info.seconds, 0x5eed0000u + static_cast<uint64_t>(sound));
  Render(sound, track);
  // One-shots end in silence so their tails never click; loops keep their seam.
  if (!info.loops) track.FadeOut(0.005f);
  // Done last, so the level is set on the finished signal. Amplitudes in the recipes therefore set
  // the balance within a sound rather than its final loudness.
  track.Normalize(0.9f);
  // Samples() is not a local variable, so without the move the buffer would be copied on return.
  return std::move(track.Samples());
}

}  // namespace

eng::ClipRef SynthBank::Make(SynthSound sound) {
  const SynthSoundInfo& info = Info(sound);
  // Catches the placeholder from Info, whose length is zero, before any table is indexed with the
  // bad value.
  if (info.seconds <= 0.0f) {
    eng::Log::Error("SynthBank::Make: unknown sound {}", static_cast<int>(sound));
    return eng::AudioClip::Silent("None", 0.0f);
  }
  return eng::AudioClip::FromFloat(std::string(info.name), RenderSamples(sound), 1, eng::synth::kRate);
}

namespace {
// A function-local static is built on first use, so the cache does not depend on the order in
// which other files' globals are initialised. Its slots have no lock, hence the main-thread rule
// on Get.
std::array<eng::ClipRef, kCount>& Cache() {
  static std::array<eng::ClipRef, kCount> cache;
  return cache;
}
}  // namespace

eng::ClipRef SynthBank::Get(SynthSound sound) {
  const auto i = static_cast<size_t>(sound);
  // Values outside the enumeration have no slot, so they go to Make, which logs on every such call
  // and returns an empty clip.
  if (i >= Cache().size()) return Make(sound);
  // A reference, so that the assignment below fills the cache itself.
  eng::ClipRef& slot = Cache()[i];
  if (!slot) {
    const SynthSoundInfo& info = Info(sound);
    // The frame count is promised before any sample exists and comes from the same table length
    // that RenderSamples gives its track; the two must agree. Click, at 0.08 s and 48000 frames a
    // second, promises 3840. The sound is captured by value because the callable outlives this
    // call.
    slot = eng::AudioClip::Deferred(std::string(info.name), 1, eng::synth::kRate,
                                    eng::synth::FramesFor(info.seconds),
                                    [sound] { return RenderSamples(sound); });
  }
  return slot;
}

// The match is exact, including case. The placeholder name "None" is not in the table, so it gives
// nullopt.
std::optional<SynthSound> SynthBank::Find(std::string_view name) {
  for (size_t i = 0; i < kInfo.size(); ++i) {
    if (kInfo[i].name == name) return static_cast<SynthSound>(i);
  }
  return std::nullopt;
}

// Empties the slots, so the next Get makes a new clip. Clip tables filled earlier keep their old
// ones, and the two are then no longer shared.
void SynthBank::ClearCache() {
  for (eng::ClipRef& c : Cache()) c.reset();
}

}  // namespace game
