// The game's sound bank: one seeded recipe per sound, plus the music loop generator.
//
// [SECTION] Table
// [SECTION] Music
// [SECTION] Recipes
// [SECTION] Bank
#include "eng/audio/synth_bank.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "eng/audio/synth.h"
#include "eng/core/assert.h"
#include "eng/core/log.h"

namespace eng {
namespace {

using synth::Envelope;
using synth::Note;
using synth::Track;
using synth::Wave;

// [SECTION] Table

constexpr int kCount = static_cast<int>(SynthSound::Count);

// Indexed by the enumerator's value, so rows must stay in the order of SynthSound. The seconds fix
// the length of the rendered track, and whatever a recipe places beyond them is cut. The last
// field marks loops, which skip the closing fade. Find searches the names.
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
    {"DollLaugh1", 1.2f, false},   {"DollLaugh2", 1.5f, false},    {"MusicLobby1", 16.0f, true},
    {"MusicLobby2", 10.0f, true},  {"MusicGame0", 15.0f, true},    {"MusicGame1", 16.0f, true},
    {"MusicGame2", 12.0f, true},   {"MusicGame3", 15.0f, true},    {"MusicTug", 12.0f, true},
    {"MusicCoffin", 16.0f, true},
}};

// Returned by Info for values outside the table. Its zero length is what Make tests to recognise
// an unknown sound.
constexpr SynthSoundInfo kNone{"None", 0.0f, false};

// Has no range check, so it may be used only for sounds that have a row in the table.
float Length(SynthSound sound) {
  return kInfo[static_cast<size_t>(sound)].seconds;
}

// Percussive envelopes used across recipes.
constexpr Envelope kBlip{0.001f, 0.04f, 0.0f, 0.005f};
constexpr Envelope kPluck{0.003f, 0.15f, 0.0f, 0.02f};
// Unlike its neighbours this one settles at a sustained level, which suits bass notes and beeps
// that should last for their whole duration.
constexpr Envelope kHold{0.01f, 0.2f, 0.7f, 0.05f};
constexpr Envelope kThud{0.001f, 0.12f, 0.0f, 0.02f};

// [SECTION] Music

/// A loop: drums from a 16-step pattern per bar, bass and pad on a chord per bar, and a seeded lead.
struct Song {
  float bpm;
  // Together with the tempo this fixes the loop's length, which must match the seconds in the
  // sound table.
  int bars;
  std::array<int, 4> roots;  // chord roots (MIDI) cycling bar by bar
  // Chooses both the third of the pad chord and the scale the lead draws from.
  bool minor;
  const char* drums;  // 16 steps: k kick, s snare, h hat, x kick + hat, '.' rest
  Wave lead;
  float leadDensity;  // chance of a note on each eighth
  float drumGain, bassGain, padGain, leadGain;
};

// Lays out drums, bass, pad and lead bar by bar, then filters the whole mix once. The track must
// already have the loop's exact length, because nothing here resizes it.
void RenderSong(Track& t, const Song& song, uint64_t seed) {
  // A bar is four beats of 60 / bpm seconds, hence 240: 8 bars at 120 bpm make 16 s. A longer
  // table entry would leave a gap before the loop repeats, and a shorter one would cut the last
  // bar.
  ENG_ASSERT(std::fabs(t.Seconds() - song.bars * 240.0 / song.bpm) < 1.0 / synth::kRate,
             "a loop's table length must equal its bars at its tempo");
  const float beat = 60.0f / song.bpm;
  // Four steps to a beat, so the 16 steps of a pattern fill one bar; at 120 bpm a step is 0.125 s.
  const float step = beat / 4.0f;
  const int third = song.minor ? 3 : 4;
  // Semitone offsets counted from the current bar's chord root, not from one key for the whole
  // song, so the lead's notes shift with the chords.
  const std::array<int, 7> scale =
      song.minor ? std::array<int, 7>{0, 2, 3, 5, 7, 8, 10} : std::array<int, 7>{0, 2, 4, 5, 7, 9, 11};
  // Kept apart from the track's own generator, so changing the drums, which draw noise from the
  // track, leaves the lead melody as it was.
  Random random(seed);
  for (int bar = 0; bar < song.bars; ++bar) {
    const float barStart = static_cast<float>(bar) * beat * 4.0f;
    // With four roots, an 8-bar song plays its chord sequence twice.
    const int root = song.roots[static_cast<size_t>(bar) % song.roots.size()];
    // Stopping at the terminator lets a song have an empty pattern, meaning no drums, and keeps a
    // short one from being read past its end.
    for (int i = 0; i < 16 && song.drums[i] != '\0'; ++i) {
      const float at = barStart + static_cast<float>(i) * step;
      const char c = song.drums[i];
      // An 'x' matches here and again at the hat test, which is how one step plays both.
      if (c == 'k' || c == 'x') t.Kick(at, song.drumGain);
      if (c == 's') t.Snare(at, song.drumGain * 0.7f);
      if (c == 'h' || c == 'x') t.Hat(at, song.drumGain * 0.35f);
    }
    for (int q = 0; q < 4; ++q) {
      // The bass sits two octaves below the chord root and jumps up a fifth on the second and
      // fourth beats: root 60 plays 36, 43, 36, 43.
      const float f = synth::MidiHz(static_cast<float>(root - 24 + (q % 2 == 1 ? 7 : 0)));
      // Sounding for 0.9 of a beat leaves a short gap that separates repeated notes.
      t.Tone(barStart + static_cast<float>(q) * beat, beat * 0.9f, f, f, Wave::Triangle, song.bassGain,
             kHold);
    }
    // Root, third and fifth held for the whole bar: root 60 in major gives 60, 64 and 67.
    for (int interval : {0, third, 7}) {
      const float f = synth::MidiHz(static_cast<float>(root + interval));
      t.Tone(barStart, beat * 4.0f, f, f, Wave::Saw, song.padGain, {0.3f, 1.0f, 0.6f, 0.4f});
    }
    for (int e = 0; e < 8; ++e) {
      // The draw happens even when the eighth stays silent, and a played note takes a second draw
      // for its degree. Changing the density therefore alters the rest of the melody, not just the
      // number of notes.
      if (random.Value() > song.leadDensity) continue;
      const int degree = random.Range(0, 7);
      // One octave above the chord root, which keeps the lead on or above the pad's lowest note.
      const float midi = static_cast<float>(root + 12 + scale[static_cast<size_t>(degree)]);
      const float f = synth::MidiHz(midi);
      // Eighths are half a beat apart and a note lasts 0.45 of a beat, so neighbouring lead notes
      // do not overlap.
      t.Tone(barStart + static_cast<float>(e) * beat * 0.5f, beat * 0.45f, f, f, song.lead, song.leadGain,
             kPluck);
    }
  }
  // Soften the naive saw and square edges.
  t.LowPass(6000.0f);
}

// Lengths: bars * 4 beats at the tempo, matching the table above.
// clang-format off
constexpr std::array<Song, 8> kSongs = {{
    // bpm bars  chord roots      minor  drums               lead        dens  drum  bass  pad    lead
    {120, 8, {60, 67, 69, 65}, false, "x.h.s.h.k.x.s.hh", Wave::Square,   0.5f,  0.5f, 0.35f, 0.06f, 0.18f},
    {96,  4, {65, 60, 62, 58}, false, "k.h.s.h.k.h.s.h.", Wave::Triangle, 0.45f, 0.4f, 0.35f, 0.07f, 0.25f},
    {128, 8, {57, 57, 53, 55}, true,  "k.hhk.h.k.hhk.s.", Wave::Saw,      0.4f,  0.5f, 0.4f,  0.05f, 0.15f},
    {120, 8, {52, 48, 50, 47}, true,  "x.h.s.h.x.h.s.hs", Wave::Square,   0.5f,  0.5f, 0.35f, 0.05f, 0.15f},
    {160, 8, {55, 51, 53, 50}, true,  "k.h.s.hkk.h.s.h.", Wave::Square,   0.35f, 0.5f, 0.4f,  0.05f, 0.15f},
    {128, 8, {50, 53, 48, 55}, true,  "xhhhsh.hxhhhs.hh", Wave::Saw,      0.45f, 0.45f, 0.4f, 0.05f, 0.15f},
    {160, 8, {57, 55, 53, 55}, true,  "k.k.s.k.k.k.s.ss", Wave::Square,   0.3f,  0.6f, 0.4f,  0.04f, 0.15f},
    {60,  4, {57, 53, 50, 52}, true,  "",                 Wave::Sine,     0.3f,  0.0f, 0.35f, 0.12f, 0.25f},
}};
// clang-format on

// [SECTION] Recipes

/// A chime run: each note `gap` seconds after the last.
void Arpeggio(Track& t, std::initializer_list<float> midis, float start, float gap, float length, Wave wave,
              float amplitude) {
  // A length greater than the gap lets notes ring over each other: RewardClick uses a gap of 0.06
  // s and a length of 0.18 s.
  float at = start;
  for (float m : midis) {
    const float f = synth::MidiHz(m);
    t.Tone(at, length, f, f, wave, amplitude, kPluck);
    // A quieter sine an octave up brightens the note and shares its envelope.
    t.Tone(at, length, f * 2.0f, f * 2.0f, Wave::Sine, amplitude * 0.3f, kPluck);
    at += gap;
  }
}

/// A sung line: a soft saw with vibrato, filtered towards an "ah".
void Sing(Track& t, float bpm, std::initializer_list<Note> notes) {
  // Notes takes a span, which the vector converts to; it has to live until both passes below are
  // done.
  const std::vector<Note> line(notes);
  // The line starts 0.1 s into the track, and that lead-in counts towards the table length. The
  // sine pass below repeats the same timing and vibrato, so the two layers move together as one
  // voice.
  t.Notes(bpm, line, Wave::Saw, 0.5f, {0.04f, 0.2f, 0.8f, 0.08f}, 0.1f, 5.5f, 0.25f);
  t.Notes(bpm, line, Wave::Sine, 0.4f, {0.04f, 0.2f, 0.8f, 0.08f}, 0.1f, 5.5f, 0.25f);
  // Filters everything on the track so far, so a layer that should stay bright has to be added
  // after this call.
  t.LowPass(2500.0f);
}

// Syllables start `gap` seconds apart, each a semitone lower than the one before and sliding down
// a little as it sounds. With 5 syllables and a gap of 0.2 s the last starts at 0.85 s and ends at
// 0.99 s, inside the 1.2 s of DollLaugh1.
void Laugh(Track& t, int syllables, float gap, float topMidi) {
  for (int i = 0; i < syllables; ++i) {
    const float at = 0.05f + static_cast<float>(i) * gap;
    const float f = synth::MidiHz(topMidi - static_cast<float>(i));
    t.Tone(at, gap * 0.7f, f, f * 0.9f, Wave::Saw, 0.5f, {0.01f, 0.1f, 0.3f, 0.05f}, 7.0f, 0.4f);
    // A short breath of noise at the onset gives the syllable its consonant.
    t.Noise(at, gap * 0.3f, 0.15f, kBlip, 4000.0f, 800.0f);
  }
  t.LowPass(3000.0f);
}

// One bright burst followed by small pings scattered at random over `spread` seconds and the two
// octaves above `lowMidi`. The last ping can end 0.25 s after `spread`, so the table length has to
// allow for it.
void Shatter(Track& t, int shards, float spread, float lowMidi) {
  // A fixed seed of its own makes the shards fall the same way on every render, whatever noise the
  // track has drawn before.
  Random random(99);
  t.Noise(0.0f, 0.25f, 0.8f, {0.001f, 0.2f, 0.0f, 0.02f}, 0.0f, 2500.0f);
  for (int i = 0; i < shards; ++i) {
    const float at = random.Range(0.0f, spread);
    const float f = synth::MidiHz(random.Range(lowMidi, lowMidi + 24.0f));
    t.Tone(at, 0.25f, f, f * 1.02f, Wave::Sine, random.Range(0.1f, 0.3f), kPluck);
  }
}

// A falling thump and a band of noise for the blow, then `pieces` smaller hits. `noiseLow` and
// `noiseHigh` are the edges of the band; Track::Noise takes the upper one first, as its low-pass
// corner, which is why they appear swapped in the calls.
void Break(Track& t, float bodyHz, float noiseLow, float noiseHigh, Wave ring, int pieces) {
  t.Tone(0.0f, 0.25f, bodyHz, bodyHz * 0.5f, Wave::Sine, 0.8f, kThud);
  t.Noise(0.0f, 0.5f, 0.7f, {0.001f, 0.3f, 0.0f, 0.05f}, noiseHigh, noiseLow);
  for (int i = 1; i <= pieces; ++i) {
    // The square spreads the hits further and further apart: 0.075, 0.15, 0.275 and 0.45 s for
    // four pieces.
    const float at = 0.05f * static_cast<float>(i * i) * 0.5f + 0.05f;
    // Later pieces start higher, at 1.7, 1.9, 2.1 times the body pitch and so on, and they all
    // slide down to it.
    t.Tone(at, 0.12f, bodyHz * (1.5f + 0.2f * static_cast<float>(i)), bodyHz, ring, 0.25f, kBlip);
    t.Noise(at, 0.06f, 0.3f, kBlip, noiseHigh, noiseLow);
  }
}

// Plays the same tick at each given time; the caller chooses times that fit the sound's length.
void Tick(Track& t, std::initializer_list<float> times, float hz) {
  for (float at : times) {
    t.Tone(at, 0.05f, hz, hz * 0.8f, Wave::Square, 0.4f, kBlip);
    t.Noise(at, 0.02f, 0.3f, kBlip, 0.0f, 3000.0f);
  }
}

// Recipes add layers to a silent track, with times in seconds from its start. Order matters around
// LowPass, which changes only what has been mixed before it. Amplitudes set the balance between
// layers, not the final loudness, because RenderSamples normalizes the result.
void Render(SynthSound sound, Track& t) {
  switch (sound) {
    case SynthSound::Click:
      t.Tone(0.0f, 0.06f, 1800.0f, 900.0f, Wave::Sine, 0.8f, kBlip);
      t.Noise(0.0f, 0.01f, 0.3f, kBlip, 0.0f, 2000.0f);
      break;
    case SynthSound::RewardClick:
      Arpeggio(t, {84, 91}, 0.0f, 0.06f, 0.18f, Wave::Triangle, 0.6f);
      break;
    case SynthSound::PowerClick:
      // The sine runs exactly an octave above the square through the whole two-octave sweep, so
      // they are heard as one rising sound.
      t.Tone(0.0f, 0.25f, 300.0f, 1200.0f, Wave::Square, 0.3f, kPluck);
      t.Tone(0.0f, 0.25f, 600.0f, 2400.0f, Wave::Sine, 0.4f, kPluck);
      break;
    case SynthSound::Tick:
      Tick(t, {0.0f}, 2200.0f);
      break;
    case SynthSound::TickFast:
      // The sound loops every second, so ticks at 0 and 0.5 s stay evenly spaced across the seam.
      Tick(t, {0.0f, 0.5f}, 2400.0f);
      break;
    case SynthSound::TickFaster:
      // Four ticks 0.25 s apart, which again leaves the same 0.25 s between the last tick and the
      // restart.
      Tick(t, {0.0f, 0.25f, 0.5f, 0.75f}, 2800.0f);
      break;
    case SynthSound::TimeOver:
      // The two tones start about four semitones apart and both sag in pitch.
      t.Tone(0.0f, 1.1f, 220.0f, 200.0f, Wave::Square, 0.4f, {0.01f, 0.5f, 0.6f, 0.2f});
      t.Tone(0.0f, 1.1f, 277.0f, 250.0f, Wave::Saw, 0.3f, {0.01f, 0.5f, 0.6f, 0.2f});
      t.LowPass(3000.0f);
      break;
    case SynthSound::MoreTime:
      Arpeggio(t, {72, 76, 79, 84}, 0.0f, 0.1f, 0.25f, Wave::Triangle, 0.5f);
      break;
    case SynthSound::OverTime:
      // Beeps start 0.3 s apart and last 0.25 s, so the third ends at 0.85 s, before the table's
      // 1.0 s.
      for (int i = 0; i < 3; ++i)
        t.Tone(0.3f * static_cast<float>(i), 0.25f, 880.0f, 660.0f, Wave::Square, 0.3f, kHold);
      break;
    case SynthSound::Reward:
      Arpeggio(t, {72, 76, 79, 84, 88, 91}, 0.0f, 0.08f, 0.4f, Wave::Sine, 0.5f);
      break;
    case SynthSound::SpinWheel: {
      // Ratchet clicks slowing down as the wheel loses speed.
      float at = 0.0f;
      // Each gap is 6 percent longer than the last, from 0.04 s up to about 0.2 s, which gives 29
      // clicks. Stopping at 2.9 s leaves room for the final 0.03 s click within the 3 s track.
      float gap = 0.04f;
      while (at < 2.9f) {
        t.Tone(at, 0.03f, 2500.0f, 1800.0f, Wave::Square, 0.3f, kBlip);
        at += gap;
        gap *= 1.06f;
      }
      break;
    }
    case SynthSound::Coin:
      Arpeggio(t, {88, 95}, 0.0f, 0.07f, 0.28f, Wave::Square, 0.3f);
      break;
    case SynthSound::CollectSpeed:
      t.Tone(0.0f, 0.45f, 400.0f, 1600.0f, Wave::Triangle, 0.5f, {0.01f, 0.3f, 0.3f, 0.1f});
      t.Noise(0.0f, 0.45f, 0.2f, {0.2f, 0.2f, 0.0f, 0.1f}, 6000.0f, 1500.0f);
      break;
    case SynthSound::JingleWin:
      Arpeggio(t, {72, 76, 79, 84}, 0.0f, 0.15f, 0.3f, Wave::Square, 0.3f);
      // The run's four notes start at 0, 0.15, 0.3 and 0.45 s, so the held pair enters at 0.6 s
      // exactly on the next step.
      t.Tone(0.6f, 1.3f, synth::MidiHz(84), synth::MidiHz(84), Wave::Triangle, 0.5f,
             {0.01f, 0.5f, 0.5f, 0.5f}, 6.0f, 0.15f);
      t.Tone(0.6f, 1.3f, synth::MidiHz(88), synth::MidiHz(88), Wave::Triangle, 0.4f,
             {0.01f, 0.5f, 0.5f, 0.5f}, 6.0f, 0.15f);
      break;
    case SynthSound::JingleLose:
      Arpeggio(t, {67, 66, 65}, 0.0f, 0.3f, 0.35f, Wave::Square, 0.3f);
      // Continues the run on its next 0.3 s step and slides down two semitones while it fades,
      // ending at 1.95 s of 2.0 s.
      t.Tone(0.9f, 1.05f, synth::MidiHz(64), synth::MidiHz(62), Wave::Saw, 0.35f, {0.01f, 0.6f, 0.5f, 0.4f},
             5.0f, 0.3f);
      t.LowPass(2500.0f);
      break;
    case SynthSound::Footstep:
      // Two steps in a 0.6 s loop, spaced so the walk stays even when it repeats.
      for (float at : {0.0f, 0.3f}) {
        t.Tone(at, 0.08f, 120.0f, 70.0f, Wave::Sine, 0.6f, kThud);
        t.Noise(at, 0.07f, 0.4f, kBlip, 2500.0f, 300.0f);
      }
      break;
    case SynthSound::Jump:
      t.Tone(0.0f, 0.3f, 250.0f, 700.0f, Wave::Square, 0.25f, kPluck);
      t.Noise(0.0f, 0.3f, 0.3f, {0.05f, 0.2f, 0.0f, 0.05f}, 3000.0f, 600.0f);
      break;
    case SynthSound::Push:
      t.Tone(0.0f, 0.15f, 180.0f, 90.0f, Wave::Sine, 0.7f, kThud);
      t.Noise(0.0f, 0.25f, 0.4f, {0.02f, 0.15f, 0.0f, 0.05f}, 2000.0f, 200.0f);
      break;
    case SynthSound::PushFall:
      t.Noise(0.0f, 0.35f, 0.4f, {0.05f, 0.3f, 0.0f, 0.05f}, 3000.0f, 500.0f);
      // The rush of air ends at 0.35 s; the body lands just after it, at 0.4 s.
      t.Tone(0.4f, 0.25f, 110.0f, 50.0f, Wave::Sine, 0.9f, kThud);
      break;
    case SynthSound::PuddleFall:
      t.Noise(0.0f, 0.7f, 0.7f, {0.005f, 0.4f, 0.0f, 0.1f}, 5000.0f, 400.0f);
      for (int i = 0; i < 5; ++i) {
        const float at = 0.05f + 0.09f * static_cast<float>(i);
        // Drops start 0.09 s apart at 600, 750, 900, 1050 and 1200 Hz and all rise to 1400 Hz, so
        // each one sweeps less than the one before.
        t.Tone(at, 0.08f, 600.0f + 150.0f * static_cast<float>(i), 1400.0f, Wave::Sine, 0.2f, kBlip);
      }
      break;
    case SynthSound::PlayerFall1:
    case SynthSound::PlayerFall2: {
      // Both falls share this recipe. The cry fills all but the last 0.25 s and the landing takes
      // the rest: for PlayerFall1, of 1.0 s, the thud comes at 0.75 s.
      const float len = Length(sound);
      t.Tone(0.0f, len - 0.25f, 700.0f, 180.0f, Wave::Saw, 0.35f, {0.02f, 0.3f, 0.7f, 0.1f}, 6.0f, 0.5f);
      // Applied before the landing is added, so only the cry is dulled.
      t.LowPass(2000.0f);
      t.Tone(len - 0.25f, 0.24f, 100.0f, 45.0f, Wave::Sine, 0.9f, kThud);
      break;
    }
    case SynthSound::PlayerDie1:
    case SynthSound::PlayerDie2: {
      // The two variants differ here only in starting pitch; both then fall to 0.6 of it.
      const float top = sound == SynthSound::PlayerDie1 ? 260.0f : 200.0f;
      t.Tone(0.0f, 0.5f, top, top * 0.6f, Wave::Saw, 0.5f, {0.01f, 0.3f, 0.4f, 0.1f}, 8.0f, 0.6f);
      t.Noise(0.0f, 0.3f, 0.2f, kPluck, 2500.0f, 400.0f);
      t.LowPass(1800.0f);
      break;
    }
    case SynthSound::Slap:
      t.Noise(0.0f, 0.2f, 0.9f, {0.001f, 0.08f, 0.0f, 0.02f}, 8000.0f, 1000.0f);
      t.Tone(0.0f, 0.06f, 300.0f, 150.0f, Wave::Sine, 0.4f, kBlip);
      break;
    case SynthSound::HitBed:
      t.Tone(0.0f, 0.3f, 90.0f, 50.0f, Wave::Sine, 0.8f, kThud);
      t.Noise(0.0f, 0.4f, 0.3f, {0.01f, 0.25f, 0.0f, 0.05f}, 800.0f);
      break;
    case SynthSound::Whoosh:
    case SynthSound::MarbleThrow:
      // Uses the table length, so one recipe serves both sounds, and changing their seconds needs
      // no edit here.
      t.Noise(0.0f, Length(sound), 0.8f, {0.12f, 0.2f, 0.0f, 0.1f}, 2500.0f, 400.0f);
      break;
    case SynthSound::TapTug:
      t.Tone(0.0f, 0.1f, 500.0f, 250.0f, Wave::Triangle, 0.6f, kBlip);
      t.Noise(0.0f, 0.04f, 0.3f, kBlip, 5000.0f, 1000.0f);
      break;
    case SynthSound::Tugging:
      // Four heaves 0.25 s apart and 0.2 s long, spread evenly over the 1.0 s track.
      for (int i = 0; i < 4; ++i) {
        const float at = 0.25f * static_cast<float>(i);
        t.Tone(at, 0.2f, 80.0f, 95.0f, Wave::Saw, 0.4f, kHold, 12.0f, 0.8f);
        t.Noise(at, 0.2f, 0.2f, kHold, 1200.0f, 200.0f);
      }
      t.LowPass(1500.0f);
      break;
    case SynthSound::TugWin:
      t.Noise(0.0f, 1.4f, 0.4f, {0.3f, 0.8f, 0.3f, 0.3f}, 4000.0f, 500.0f);
      Arpeggio(t, {67, 72, 76, 79}, 0.1f, 0.12f, 0.5f, Wave::Square, 0.25f);
      break;
    case SynthSound::MarbleLanding:
      // The intervals shrink from 0.09 to 0.07 s, like a bounce dying down.
      for (float at : {0.0f, 0.09f, 0.16f}) t.Tone(at, 0.08f, 3200.0f, 3000.0f, Wave::Sine, 0.5f, kBlip);
      break;
    case SynthSound::GunShot:
      t.Noise(0.0f, 0.5f, 1.0f, {0.001f, 0.25f, 0.0f, 0.05f}, 6000.0f);
      t.Tone(0.0f, 0.2f, 160.0f, 40.0f, Wave::Sine, 1.0f, kThud);
      break;
    case SynthSound::MineExplode:
      t.Noise(0.0f, 1.4f, 1.0f, {0.002f, 0.9f, 0.0f, 0.2f}, 1500.0f);
      t.Tone(0.0f, 0.8f, 90.0f, 30.0f, Wave::Sine, 1.0f, {0.002f, 0.6f, 0.0f, 0.1f});
      break;
    case SynthSound::SawHit:
      t.Tone(0.0f, 0.55f, 900.0f, 700.0f, Wave::Saw, 0.4f, {0.005f, 0.3f, 0.4f, 0.1f}, 30.0f, 0.6f);
      t.Noise(0.0f, 0.4f, 0.4f, kPluck, 0.0f, 3000.0f);
      t.LowPass(7000.0f);
      break;
    case SynthSound::SpikeUp:
    case SynthSound::SpikeDown: {
      const bool up = sound == SynthSound::SpikeUp;
      // The same sweep run forwards or backwards, so up and down sound like a pair.
      t.Tone(0.0f, 0.2f, up ? 400.0f : 1200.0f, up ? 1200.0f : 400.0f, Wave::Saw, 0.3f, kPluck);
      // The ping starts 0.02 s before the sweep ends, so no gap is heard between the movement and
      // the stop.
      t.Tone(0.18f, 0.1f, 1500.0f, 1500.0f, Wave::Sine, 0.3f, kBlip);
      t.Noise(0.0f, 0.2f, 0.25f, kPluck, 0.0f, 2000.0f);
      break;
    }
    case SynthSound::KnifePickedUp:
      t.Tone(0.0f, 0.28f, 2600.0f, 3400.0f, Wave::Sine, 0.4f, kPluck);
      // A second partial at 1.5 times the first, at both ends of the sweep: 2600 and 3900 Hz, then
      // 3400 and 5100 Hz.
      t.Tone(0.0f, 0.28f, 3900.0f, 5100.0f, Wave::Sine, 0.2f, kPluck);
      t.Noise(0.0f, 0.2f, 0.2f, kPluck, 0.0f, 5000.0f);
      break;
    case SynthSound::KnifeAttack:
      t.Noise(0.0f, 0.2f, 0.6f, {0.06f, 0.1f, 0.0f, 0.04f}, 4000.0f, 800.0f);
      // The hit lands as the swish, which ends at 0.2 s, is dying away.
      t.Tone(0.18f, 0.15f, 140.0f, 70.0f, Wave::Sine, 0.7f, kThud);
      break;
    case SynthSound::GlassBreak:
      Shatter(t, 14, 0.6f, 84.0f);
      break;
    case SynthSound::GlassLanding:
      t.Tone(0.0f, 0.2f, 110.0f, 60.0f, Wave::Sine, 0.8f, kThud);
      t.Tone(0.0f, 0.35f, 2100.0f, 2100.0f, Wave::Sine, 0.15f, kPluck);
      break;
    case SynthSound::BreakMetal:
      Break(t, 300.0f, 1500.0f, 9000.0f, Wave::Square, 4);
      break;
    case SynthSound::BreakWood:
      Break(t, 160.0f, 300.0f, 3000.0f, Wave::Triangle, 3);
      break;
    case SynthSound::BreakRock:
      Break(t, 90.0f, 150.0f, 2000.0f, Wave::Sine, 4);
      break;
    case SynthSound::CrateScrape:
      // This sound loops, so both layers span the full 0.5 s with no attack, decay or release; a
      // fade here would be heard as a dip at every repeat.
      t.Noise(0.0f, 0.5f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}, 1200.0f, 200.0f);
      t.Tone(0.0f, 0.5f, 60.0f, 60.0f, Wave::Saw, 0.15f, {0.0f, 0.0f, 1.0f, 0.0f}, 9.0f, 1.0f);
      break;
    case SynthSound::DollRotation:
      // A big mechanical head turning: a rising servo whine over a grinding rumble.
      t.Tone(0.0f, 1.15f, 140.0f, 210.0f, Wave::Saw, 0.35f, {0.1f, 0.5f, 0.8f, 0.2f}, 14.0f, 0.3f);
      t.Noise(0.0f, 1.15f, 0.3f, {0.1f, 0.5f, 0.8f, 0.2f}, 900.0f, 100.0f);
      t.LowPass(2500.0f);
      break;
    case SynthSound::DollScanning:
      for (int i = 0; i < 5; ++i)
        t.Tone(0.3f * static_cast<float>(i), 0.15f, 1320.0f, 1320.0f, Wave::Sine, 0.4f, kHold);
      // A low hum under the five beeps, which end at 1.35 s, ties them together until 1.45 s.
      t.Tone(0.0f, 1.45f, 60.0f, 60.0f, Wave::Saw, 0.1f, {0.1f, 0.5f, 1.0f, 0.2f});
      t.LowPass(4000.0f);
      break;
    case SynthSound::DollWarning:
      t.Tone(0.0f, 0.75f, synth::MidiHz(76), synth::MidiHz(70), Wave::Saw, 0.4f, {0.01f, 0.4f, 0.6f, 0.2f},
             6.0f, 0.3f);
      // An octave below the first tone and falling by the same six semitones, so the interval
      // holds all the way down.
      t.Tone(0.0f, 0.75f, synth::MidiHz(64), synth::MidiHz(58), Wave::Square, 0.2f,
             {0.01f, 0.4f, 0.6f, 0.2f});
      t.LowPass(3000.0f);
      break;
    case SynthSound::DollSing1:
      // Note entries are start beat, length in beats and MIDI pitch. The line ends at beat 4,
      // which at 120 bpm plus the 0.1 s lead-in is 2.1 s of the 3 s track.
      Sing(t, 120.0f, {{0, 1, 79}, {1, 0.5f, 76}, {1.5f, 0.5f, 76}, {2, 1, 79}, {3, 1, 76}});
      break;
    case SynthSound::DollSing2:
      Sing(t, 120.0f,
           {{0, 0.5f, 79}, {0.5f, 0.5f, 79}, {1, 1, 76}, {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1.5f, 76}});
      break;
    case SynthSound::DollSing3:
      Sing(t, 120.0f,
           {{0, 1, 79},
            {1, 1, 76},
            {2, 0.5f, 81},
            {2.5f, 0.5f, 79},
            {3, 1, 76},
            {4, 0.5f, 74},
            {4.5f, 1.5f, 72}});
      break;
    case SynthSound::DollLaugh1:
      Laugh(t, 5, 0.2f, 72.0f);
      break;
    case SynthSound::DollLaugh2:
      Laugh(t, 7, 0.19f, 75.0f);
      break;
    case SynthSound::MusicLobby1:
    case SynthSound::MusicLobby2:
    case SynthSound::MusicGame0:
    case SynthSound::MusicGame1:
    case SynthSound::MusicGame2:
    case SynthSound::MusicGame3:
    case SynthSound::MusicTug:
    case SynthSound::MusicCoffin: {
      // Needs the eight music enumerators to be consecutive and in the same order as kSongs; a new
      // song must be inserted at the same position in the enumeration, the table and kSongs. The
      // index also varies the seed, so songs get different lead draws.
      const auto index = static_cast<size_t>(sound) - static_cast<size_t>(SynthSound::MusicLobby1);
      RenderSong(t, kSongs[index], 11 + static_cast<uint64_t>(index));
      break;
    }
    case SynthSound::Count:
      break;
  }
}

}  // namespace

// [SECTION] Bank

const SynthSoundInfo& SynthBank::Info(SynthSound sound) {
  // Does no logging, so callers can probe any value; an unknown one yields kNone with zero
  // seconds.
  const auto i = static_cast<size_t>(sound);
  return i < kInfo.size() ? kInfo[i] : kNone;
}

namespace {

// The finished samples of a sound inside the enumeration.
std::vector<float> RenderSamples(SynthSound sound) {
  // Shared by Make and the deferred clips from Get, so both give the same samples. Expects a sound
  // that has a row in the table.
  const SynthSoundInfo& info = SynthBank::Info(sound);
  // The seed depends only on the sound, so its noise comes out the same on each render.
  Track track(info.seconds, 0x5eed0000u + static_cast<uint64_t>(sound));
  Render(sound, track);
  // One-shots end in silence so their tails never click; loops keep their seam.
  if (!info.loops) track.FadeOut(0.005f);
  // Runs last so that the peak is measured on the finished samples, after filters and fade, and
  // becomes 0.9 whatever levels the recipe used.
  track.Normalize(0.9f);
  // The track is local and about to go away, so its buffer is moved out instead of copied.
  return std::move(track.Samples());
}

}  // namespace

// Renders at once and returns a new clip on each call, leaving the cache alone. An unknown sound
// is logged and answered with an empty silent clip rather than a null one.
ClipRef SynthBank::Make(SynthSound sound) {
  const SynthSoundInfo& info = Info(sound);
  if (info.seconds <= 0.0f) {
    Log::Error("SynthBank::Make: unknown sound {}", static_cast<int>(sound));
    return AudioClip::Silent("None", 0.0f);
  }
  return AudioClip::FromFloat(std::string(info.name), RenderSamples(sound), 1, synth::kRate);
}

namespace {
// The local static is built on first use and shared by Get and ClearCache. Its slots start out
// empty.
std::array<ClipRef, kCount>& Cache() {
  static std::array<ClipRef, kCount> cache;
  return cache;
}
}  // namespace

// A value outside the table is passed to Make for its error and silent clip, since there is no
// slot for it. Otherwise the first request creates the clip and later ones return the same one.
ClipRef SynthBank::Get(SynthSound sound) {
  const auto i = static_cast<size_t>(sound);
  if (i >= Cache().size()) return Make(sound);
  ClipRef& slot = Cache()[i];
  if (!slot) {
    const SynthSoundInfo& info = Info(sound);
    // FramesFor is also what sizes the Track, so the length announced here equals the number of
    // samples rendered later. The callback captures the sound by value and so depends on nothing
    // local to this call.
    slot = AudioClip::Deferred(std::string(info.name), 1, synth::kRate, synth::FramesFor(info.seconds),
                               [sound] { return RenderSamples(sound); });
  }
  return slot;
}

// Needs an exact match, including case. "None" is not in the table, so it is reported as not
// found.
std::optional<SynthSound> SynthBank::Find(std::string_view name) {
  for (size_t i = 0; i < kInfo.size(); ++i) {
    if (kInfo[i].name == name) return static_cast<SynthSound>(i);
  }
  return std::nullopt;
}

// Empties the slots, so the next Get for a sound sets up a new deferred clip.
void SynthBank::ClearCache() {
  for (ClipRef& c : Cache()) c.reset();
}

}  // namespace eng
