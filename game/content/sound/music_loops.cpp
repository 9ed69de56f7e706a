// The game's music loops: each one written out as chords, a melody line, bass and comping patterns
// and a drum grid, then played by a handful of synth instruments.
//
// [SECTION] Notation helpers
// [SECTION] Instruments
// [SECTION] Songs
// [SECTION] Rendering
#include "content/sound/music_loops.h"

#include "content/sound/music_notation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "eng/audio/synth.h"
#include "eng/core/log.h"

namespace game {
namespace {

using music::ChordEvent;
using music::Event;
using music::kEighthsPerBar;
using music::ParseChords;
using music::ParseLine;

using eng::synth::Envelope;
using eng::synth::Track;
using eng::synth::Wave;

// [SECTION] Notation helpers

/// The chord sounding at eighth `step` (the last one when past the end).
const ChordEvent* ChordAt(const std::vector<ChordEvent>& chords, int step) {
  for (const ChordEvent& c : chords) {
    if (step >= c.start && step < c.start + c.length) return &c;
  }
  return chords.empty() ? nullptr : &chords.back();
}

/// `pitchClass` moved into the octave window starting at `low`.
int InWindow(int pitchClass, int low) {
  int midi = low - ((low % 12) + 12) % 12 + ((pitchClass % 12) + 12) % 12;
  if (midi < low) midi += 12;
  return midi;
}

/// Turns a per-bar pattern into events on the chords. Each pattern character is one eighth:
/// a note letter starts a note (the letter picks the chord tone), '-' holds it, '.' rests. A held
/// note ends where the chord changes.
template <typename ToneOf>
std::vector<Event> Pattern(std::string_view pattern, int bars, const std::vector<ChordEvent>& chords,
                           ToneOf toneOf) {
  std::vector<Event> events;
  if (pattern.empty()) return events;
  const int steps = bars * kEighthsPerBar;
  for (int step = 0; step < steps; ++step) {
    const char c = pattern[static_cast<size_t>(step) % pattern.size()];
    const ChordEvent* chord = ChordAt(chords, step);
    if (!chord) break;
    if (c == '-' && !events.empty() && events.back().start + events.back().length == step &&
        ChordAt(chords, events.back().start) == chord) {
      ++events.back().length;
      continue;
    }
    const int midi = toneOf(c, *chord);
    if (midi >= 0) events.push_back({step, 1, midi});
  }
  return events;
}

// [SECTION] Instruments

struct Partial {
  float ratio = 1.0f;
  Wave wave = Wave::Sine;
  float gain = 0.0f;
};

/// A voice made of up to three partials sharing one envelope. `gate` is the share of each note's
/// written length that sounds; `strum` delays each next chord tone by that many seconds.
struct Instrument {
  std::array<Partial, 3> partials;
  Envelope env;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;
  float gate = 0.9f;
  float strum = 0.0f;
};

// clang-format off
constexpr Instrument kMarimba{
    .partials = {{{1.0f, Wave::Sine, 1.0f}, {4.0f, Wave::Sine, 0.18f}, {2.0f, Wave::Triangle, 0.12f}}},
    .env = {0.002f, 0.35f, 0.0f, 0.03f}};
constexpr Instrument kBell{
    .partials = {{{1.0f, Wave::Sine, 1.0f}, {2.0f, Wave::Sine, 0.35f}, {3.01f, Wave::Sine, 0.12f}}},
    .env = {0.002f, 1.1f, 0.0f, 0.12f}, .gate = 1.0f};
constexpr Instrument kChip{
    .partials = {{{1.0f, Wave::Square, 0.45f}, {1.0f, Wave::Triangle, 0.7f}, {2.0f, Wave::Sine, 0.1f}}},
    .env = {0.008f, 0.25f, 0.55f, 0.04f}, .vibratoHz = 5.5f, .vibratoDepth = 0.12f, .gate = 0.85f};
constexpr Instrument kFlute{
    .partials = {{{1.0f, Wave::Triangle, 1.0f}, {2.0f, Wave::Sine, 0.25f}}},
    .env = {0.035f, 0.3f, 0.75f, 0.06f}, .vibratoHz = 5.0f, .vibratoDepth = 0.18f, .gate = 0.92f};
constexpr Instrument kSawLead{
    .partials = {{{1.0f, Wave::Saw, 0.55f}, {1.006f, Wave::Saw, 0.45f}, {0.5f, Wave::Square, 0.15f}}},
    .env = {0.004f, 0.18f, 0.5f, 0.04f}, .gate = 0.8f};
constexpr Instrument kStab{
    .partials = {{{1.0f, Wave::Square, 0.8f}, {1.004f, Wave::Saw, 0.4f}}},
    .env = {0.002f, 0.12f, 0.0f, 0.02f}, .gate = 0.7f};
constexpr Instrument kStrum{
    .partials = {{{1.0f, Wave::Triangle, 1.0f}, {2.0f, Wave::Sine, 0.25f}}},
    .env = {0.003f, 0.45f, 0.15f, 0.05f}, .gate = 0.95f, .strum = 0.012f};
constexpr Instrument kPad{
    .partials = {{{1.0f, Wave::Saw, 0.55f}, {1.005f, Wave::Saw, 0.5f}}},
    .env = {0.35f, 1.5f, 0.7f, 0.35f}, .gate = 1.0f};
constexpr Instrument kPluckBass{
    .partials = {{{1.0f, Wave::Triangle, 1.0f}, {1.0f, Wave::Saw, 0.35f}, {0.5f, Wave::Sine, 0.4f}}},
    .env = {0.003f, 0.3f, 0.35f, 0.03f}};
constexpr Instrument kSynthBass{
    .partials = {{{1.0f, Wave::Saw, 0.8f}, {1.0f, Wave::Square, 0.3f}, {0.5f, Wave::Sine, 0.5f}}},
    .env = {0.003f, 0.2f, 0.45f, 0.03f}, .gate = 0.8f};
constexpr Instrument kSubBass{
    .partials = {{{1.0f, Wave::Sine, 1.0f}, {2.0f, Wave::Triangle, 0.3f}}},
    .env = {0.02f, 0.9f, 0.5f, 0.2f}, .gate = 1.0f};
// clang-format on

/// One instrument's part of a song: its notes, level and tone.
struct Part {
  const Instrument* instrument = nullptr;
  float gain = 0.0f;
  /// Low-pass corner in Hz over the part (0: none).
  float lowpass = 0.0f;
};

// [SECTION] Songs

/// A loop: chords and a melody written out, bass and comping patterns per bar over the chords
/// (bass letters R root, F fifth, O octave, T third; comping 'x' plays the chord), and a 16-step
/// drum grid per bar (k kick, s snare, h hat, x kick and hat, o open hat) with an optional last-bar
/// fill.
struct Song {
  std::string_view name;
  float bpm;
  int bars;
  const char* chords;
  const char* melody;
  const char* bass;
  const char* comp;
  const char* drums;
  const char* fill;
  Part lead;
  Part bassPart;
  Part compPart;
  float drumGain;
};

// clang-format off
constexpr std::array<Song, static_cast<size_t>(MusicLoop::Count)> kSongs = {{
    {"MusicLobby1", 120.0f, 8,
     "C:8 | Am:8 | F:8 | G:8 | C:8 | Am:8 | F:4 G:4 | C:8",
     "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2 | A5:1 G5:1 E5:2 C5:2 E5:2 | F5:1 A5:1 C6:2 A5:1 F5:1 A5:2 | "
     "G5:3 F5:1 E5:2 D5:2 | E5:1 G5:1 C6:2 D6:1 C6:1 G5:2 | A5:1 C6:1 E6:2 D6:1 C6:1 A5:2 | "
     "F5:2 A5:1 C6:1 B5:2 D6:2 | C6:4 G5:1 E5:1 -:2",
     "R-F-R-F-", ".x.x.x.x", "k.h.s.h.k.h.s.h.", "k.h.s.h.k.s.s.ss",
     {&kMarimba, 0.55f, 0.0f}, {&kPluckBass, 0.5f, 1400.0f}, {&kStab, 0.14f, 2200.0f}, 0.55f},
    {"MusicLobby2", 96.0f, 8,
     "G:8 | D:8 | Em:8 | C:8 | G:8 | D:8 | C:4 D:4 | G:8",
     "D5:2 G5:2 B5:3 A5:1 | A5:2 F#5:2 D5:4 | E5:2 G5:2 B5:2 A5:1 G5:1 | G5:3 E5:1 C5:4 | "
     "D5:2 G5:2 B5:2 D6:2 | C6:2 A5:2 F#5:2 A5:2 | G5:2 E5:2 F#5:2 A5:2 | G5:6 -:2",
     "R--FO-F-", "x.x.x.x.", "k...s..hk.k.s...", "k...s..hk.s.s.ss",
     {&kFlute, 0.5f, 0.0f}, {&kPluckBass, 0.5f, 1200.0f}, {&kStrum, 0.22f, 3000.0f}, 0.45f},
    {"MusicGame0", 120.0f, 8,
     "Em:8 | Em:8 | C:8 | B:8 | Em:8 | Em:8 | C:8 | B7:8",
     "B4:4 E5:2 G5:2 | F#5:6 -:2 | E5:4 G5:2 C6:2 | B5:6 -:2 | "
     "B4:4 E5:2 G5:2 | B5:4 A5:2 G5:2 | E5:4 C6:2 B5:2 | D#5:6 -:2",
     "R-------", "x-------", "k..k............", "k..k......k.k.kk",
     {&kBell, 0.45f, 0.0f}, {&kSubBass, 0.6f, 800.0f}, {&kPad, 0.12f, 1100.0f}, 0.6f},
    {"MusicGame1", 128.0f, 8,
     "Am:8 | F:8 | C:8 | G:8 | Am:8 | F:8 | G:8 | E:8",
     "A4:1 C5:1 E5:1 A5:1 G5:2 E5:2 | F5:1 E5:1 C5:1 A4:1 C5:4 | E5:1 G5:1 C6:1 G5:1 E5:2 G5:2 | "
     "D5:1 G5:1 B5:2 A5:2 G5:2 | A5:2 B5:1 C6:1 B5:2 A5:2 | A5:1 G5:1 F5:2 E5:2 C5:2 | "
     "D5:2 B4:2 D5:2 G5:2 | G#5:2 E5:2 B4:2 -:2",
     "ROROROFO", "x..x..x.", "k.h.s.hkk.h.s.hh", "k.h.s.hkk.s.ssss",
     {&kChip, 0.42f, 4500.0f}, {&kSynthBass, 0.42f, 900.0f}, {&kStab, 0.12f, 2000.0f}, 0.55f},
    {"MusicGame2", 150.0f, 8,
     "Dm:8 | Bb:8 | C:8 | A:8 | Dm:8 | Bb:8 | Gm:8 | A:8",
     "D5:1 -:1 D5:1 F5:1 A5:2 F5:2 | Bb5:1 A5:1 F5:1 D5:1 F5:4 | E5:1 -:1 E5:1 G5:1 C6:2 G5:2 | "
     "A5:2 G5:1 F5:1 E5:2 C#5:2 | D5:1 F5:1 A5:1 D6:1 C6:2 A5:2 | Bb5:2 A5:1 G5:1 F5:2 D5:2 | "
     "G5:1 Bb5:1 D6:2 C6:1 Bb5:1 A5:2 | A5:2 E5:2 C#5:2 -:2",
     "RRRRRRRR", "x...x...", "k.hhs.hhk.hhs.hk", "k.hhs.hhk.s.s.ss",
     {&kSawLead, 0.33f, 3200.0f}, {&kSynthBass, 0.42f, 800.0f}, {&kPad, 0.1f, 1300.0f}, 0.55f},
    {"MusicGame3", 120.0f, 8,
     "Em:8 | C:8 | D:8 | B7:8 | Em:8 | C:8 | Am:8 | B7:8",
     "B4:2 E5:2 G5:2 F#5:1 E5:1 | G5:2 E5:2 C5:4 | A4:2 D5:2 F#5:2 A5:1 G5:1 | F#5:4 D#5:2 B4:2 | "
     "E5:2 G5:2 B5:2 A5:1 G5:1 | C6:2 B5:2 G5:2 E5:2 | A5:2 C6:2 B5:1 A5:1 G5:1 F#5:1 | F#5:2 D#5:2 B4:2 -:2",
     "R.R.F.R.", ".x.x.x.x", "k.h.s.h.k.k.s.h.", "k.h.s.h.k.s.sss.",
     {&kFlute, 0.42f, 0.0f}, {&kPluckBass, 0.5f, 1100.0f}, {&kStab, 0.12f, 1800.0f}, 0.55f},
    {"MusicTug", 160.0f, 8,
     "Gm:8 | Gm:8 | Eb:8 | F:8 | Gm:8 | Gm:8 | Eb:8 | D:8",
     "G5:1 G5:1 -:1 G5:1 Bb5:2 G5:2 | F5:1 G5:1 -:1 Bb5:1 D6:2 C6:2 | Bb5:1 G5:1 -:1 Eb5:1 G5:2 Bb5:2 | "
     "A5:2 F5:2 C5:2 F5:2 | G5:1 G5:1 -:1 G5:1 D6:2 Bb5:2 | C6:1 Bb5:1 A5:1 G5:1 F5:2 G5:2 | "
     "Eb6:2 D6:2 C6:2 Bb5:2 | A5:2 F#5:2 D5:2 -:2",
     "RRRRRRRR", "x.x.x.x.", "x.h.s.hkx.h.s.hs", "x.s.s.s.ssssssss",
     {&kChip, 0.4f, 5000.0f}, {&kSynthBass, 0.42f, 900.0f}, {&kStab, 0.13f, 2400.0f}, 0.6f},
    {"MusicCoffin", 90.0f, 8,
     "Am:8 | Am:8 | Dm:8 | Dm:8 | F:8 | E:8 | Am:8 | E7:8",
     "E5:2 A5:2 C6:2 B5:2 | A5:4 E5:4 | F5:2 A5:2 D6:2 C6:2 | A5:6 -:2 | "
     "C6:2 A5:2 F5:2 A5:2 | G#5:2 B5:2 E6:2 D6:2 | C6:2 B5:2 A5:2 E5:2 | G#5:4 B4:2 -:2",
     "R-------", "x-------", "", "",
     {&kBell, 0.5f, 0.0f}, {&kSubBass, 0.55f, 700.0f}, {&kPad, 0.1f, 900.0f}, 0.0f},
}};
// clang-format on

constexpr float SongSeconds(const Song& s) {
  return static_cast<float>(s.bars) * 4.0f * 60.0f / s.bpm;
}

constexpr std::array<MusicLoopInfo, kSongs.size()> MakeInfo() {
  std::array<MusicLoopInfo, kSongs.size()> info{};
  for (size_t i = 0; i < kSongs.size(); ++i) info[i] = {kSongs[i].name, SongSeconds(kSongs[i])};
  return info;
}
constexpr std::array<MusicLoopInfo, kSongs.size()> kLoopInfo = MakeInfo();
constexpr MusicLoopInfo kNoLoop{"None", 0.0f};

// [SECTION] Rendering

/// Seconds after the loop's end that notes may ring into; folded back onto its start.
constexpr float kTail = 1.5f;

/// Every distinct note (instrument, pitch, written length) and drum hit of a song is rendered once
/// and mixed in wherever it recurs: loops repeat a lot, so this is most of the saving.
class NoteCache {
 public:
  NoteCache(float eighth, uint64_t seed) : eighth_(eighth), seed_(seed) {}

  const Track& Note(const Instrument& in, int midi, int eighths) {
    auto [it, added] = notes_.try_emplace(Key{&in, midi, eighths}, 0.0, seed_);
    if (added) {
      float length = static_cast<float>(eighths) * eighth_ * in.gate;
      // A note that dies away is at -70 dB 1.6 decays in: stop computing it there.
      if (in.env.sustain <= 0.0f) length = std::min(length, in.env.attack + 1.6f * in.env.decay);
      it->second = Track(length, seed_);
      const float hz = eng::synth::MidiHz(static_cast<float>(midi));
      for (const Partial& p : in.partials) {
        if (p.gain <= 0.0f) continue;
        const float f = hz * p.ratio;
        it->second.Tone(0.0f, length, f, f, p.wave, p.gain, in.env, in.vibratoHz, in.vibratoDepth);
      }
    }
    return it->second;
  }

  /// One drum hit ('k', 's', 'h' or 'o') at full level.
  const Track& Drum(char kind) {
    auto [it, added] = notes_.try_emplace(Key{nullptr, kind, 0}, 0.4, seed_ + static_cast<uint64_t>(kind));
    if (added) {
      Track& t = it->second;
      if (kind == 'k') t.Kick(0.0f, 1.0f);
      if (kind == 's') t.Snare(0.0f, 1.0f);
      if (kind == 'h') t.Hat(0.0f, 1.0f);
      if (kind == 'o') t.Noise(0.0f, 0.2f, 1.0f, {0.001f, 0.15f, 0.0f, 0.03f}, 0.0f, 7000.0f);
    }
    return it->second;
  }

 private:
  struct Key {
    const Instrument* instrument;
    int midi;
    int eighths;
    auto operator<=>(const Key&) const = default;
  };
  float eighth_;
  uint64_t seed_;
  std::map<Key, Track> notes_;
};

/// A part's own track (so its filter touches only it), mixed into `out` at the part's level.
void MixPart(Track& out, const Part& part, Track& own) {
  if (part.lowpass > 0.0f) own.LowPass(part.lowpass);
  out.Mix(own, 0.0f, part.gain);
}

void RenderLine(Track& out, const Part& part, const std::vector<Event>& events, NoteCache& cache,
                float eighth) {
  if (!part.instrument || events.empty()) return;
  Track own(out.Seconds());
  for (const Event& e : events) {
    own.Mix(cache.Note(*part.instrument, e.midi, e.length), static_cast<float>(e.start) * eighth, 1.0f);
  }
  MixPart(out, part, own);
}

void RenderChords(Track& out, const Part& part, const std::vector<ChordEvent>& chords, const Song& song,
                  NoteCache& cache, float eighth) {
  if (!part.instrument || song.comp[0] == '\0') return;
  // Comping marks where chords sound; the chord tones themselves come from the chord line.
  const std::vector<Event> hits =
      Pattern(song.comp, song.bars, chords, [](char c, const ChordEvent&) { return c == 'x' ? 0 : -1; });
  Track own(out.Seconds());
  for (const Event& hit : hits) {
    const ChordEvent* chord = ChordAt(chords, hit.start);
    float at = static_cast<float>(hit.start) * eighth;
    for (int interval : chord->intervals) {
      // Voiced just below middle C's octave so successive chords move little.
      own.Mix(cache.Note(*part.instrument, InWindow(chord->root + interval, 55), hit.length), at, 1.0f);
      at += part.instrument->strum;
    }
  }
  MixPart(out, part, own);
}

void RenderDrums(Track& out, const Song& song, NoteCache& cache, float eighth) {
  if (song.drumGain <= 0.0f || song.drums[0] == '\0') return;
  const float step = eighth * 0.5f;
  const float g = song.drumGain;
  for (int bar = 0; bar < song.bars; ++bar) {
    const std::string_view grid = bar == song.bars - 1 && song.fill[0] != '\0' ? song.fill : song.drums;
    for (size_t i = 0; i < grid.size() && i < 16; ++i) {
      const float at = (static_cast<float>(bar) * 16.0f + static_cast<float>(i)) * step;
      const char c = grid[i];
      if (c == 'k' || c == 'x') out.Mix(cache.Drum('k'), at, g);
      if (c == 's') out.Mix(cache.Drum('s'), at, g * 0.6f);
      if (c == 'h' || c == 'x') out.Mix(cache.Drum('h'), at, g * 0.3f);
      if (c == 'o') out.Mix(cache.Drum('o'), at, g * 0.25f);
    }
  }
}

int BassTone(char c, const ChordEvent& chord) {
  constexpr int kBassLow = 40;  // E2: low enough to carry, high enough for small speakers
  const int root = InWindow(chord.root, kBassLow);
  switch (c) {
    case 'R':
      return root;
    case 'F':
      return root + 7;
    case 'O':
      return root + 12;
    case 'T':
      return root + chord.intervals[1];
    default:
      return -1;
  }
}

std::vector<float> Render(const Song& song, uint64_t seed) {
  const float eighth = 30.0f / song.bpm;
  const double seconds = SongSeconds(song);
  const std::vector<ChordEvent> chords = ParseChords(song.chords, song.name);
  NoteCache cache(eighth, seed);
  Track mix(seconds + kTail, seed);
  RenderLine(mix, song.lead, ParseLine(song.melody, song.name, "melody"), cache, eighth);
  RenderLine(mix, song.bassPart, Pattern(song.bass, song.bars, chords, BassTone), cache, eighth);
  RenderChords(mix, song.compPart, chords, song, cache, eighth);
  RenderDrums(mix, song, cache, eighth);

  // Whatever rings past the end sounds over the start when the loop comes round.
  std::vector<float>& samples = mix.Samples();
  const auto loopFrames = static_cast<size_t>(eng::synth::FramesFor(seconds));
  for (size_t i = loopFrames; i < samples.size(); ++i) samples[i - loopFrames] += samples[i];
  samples.resize(loopFrames);
  mix.Normalize(0.7f);
  return std::move(mix.Samples());
}

uint64_t SeedOf(size_t loop) {
  return 0x6d75000u + loop;
}

}  // namespace

const MusicLoopInfo& InfoOf(MusicLoop loop) {
  const auto i = static_cast<size_t>(loop);
  return i < kLoopInfo.size() ? kLoopInfo[i] : kNoLoop;
}

eng::ClipRef RenderMusicLoop(MusicLoop loop) {
  const auto i = static_cast<size_t>(loop);
  if (i >= kSongs.size()) {
    eng::Log::Error("RenderMusicLoop: unknown loop {}", i);
    return eng::AudioClip::Silent("None", 0.0f);
  }
  return eng::AudioClip::FromFloat(std::string(kSongs[i].name), Render(kSongs[i], SeedOf(i)), 1,
                                   eng::synth::kRate);
}

eng::ClipRef MusicLoopClip(MusicLoop loop) {
  const auto i = static_cast<size_t>(loop);
  if (i >= kSongs.size()) {
    eng::Log::Error("MusicLoopClip: unknown loop {}", i);
    return eng::AudioClip::Silent("None", 0.0f);
  }
  static std::array<eng::ClipRef, kSongs.size()> shared;
  eng::ClipRef& slot = shared[i];
  if (!slot) {
    const Song& song = kSongs[i];
    slot = eng::AudioClip::Deferred(std::string(song.name), 1, eng::synth::kRate,
                                    eng::synth::FramesFor(SongSeconds(song)),
                                    [&song, seed = SeedOf(i)] { return Render(song, seed); });
  }
  return slot;
}

}  // namespace game
