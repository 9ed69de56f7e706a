// Reading note and chord lines: tokens, pitches, chord qualities and range-checked lengths.
#include "content/sound/music_notation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "eng/core/log.h"

namespace game::music {
namespace {

// Semitones above C for a natural letter: 'C' gives 0, 'A' gives 9. The index is not checked, so
// callers must first make sure the letter is 'A' to 'G'.
int PitchClass(char letter) {
  constexpr std::array<int, 7> kFromA = {9, 11, 0, 2, 4, 5, 7};
  return kFromA[static_cast<size_t>(letter - 'A')];
}

/// The length after the colon of `token`: whole eighths 1..kMaxEighths, nothing for anything else.
std::optional<int> LengthOf(std::string_view token) {
  const size_t colon = token.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view digits = token.substr(colon + 1);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must fill everything after the colon, so "2x" and an empty length are refused, and
  // a value too big for int comes back as an error in `ec`.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < 1 || value > kMaxEighths) return std::nullopt;
  return value;
}

/// Splits a line into its tokens; bars are checked against the grid.
std::vector<std::string> Tokens(std::string_view line, std::string_view song, std::string_view part) {
  std::vector<std::string> tokens;
  int bar = 1;
  int inBar = 0;
  // A bar of the wrong length is only logged. Its tokens are kept, so whatever follows shifts by
  // the difference.
  auto closeBar = [&] {
    if (inBar != kEighthsPerBar) {
      eng::Log::Error("Music: bar {} of {} ({}) lasts {} eighths", bar, song, part, inBar);
    }
    ++bar;
    inBar = 0;
  };
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '|') {
      closeBar();
      ++i;
      continue;
    }
    const size_t end = line.find_first_of(" |", i);
    std::string token(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    // A bad length counts as nothing here; the token itself is refused when it is read.
    inBar = std::min(inBar + LengthOf(token).value_or(0), kMaxLineEighths);
    tokens.push_back(std::move(token));
    i = end == std::string_view::npos ? line.size() : end;
  }
  // The last bar has no '|' after it and is closed here. A line ending in '|' would therefore
  // report one more bar of 0 eighths.
  closeBar();
  return tokens;
}

/// "-:2" or "F#5:1"; false for anything else.
bool ParseNote(const std::string& token, Event& out) {
  const size_t colon = token.find(':');
  const auto length = LengthOf(token);
  // A valid length implies a colon, and the colon is not first, so reading token[0] and token[1]
  // below stays in bounds.
  if (colon == 0 || !length) return false;
  out.length = *length;
  // A rest keeps its length, because the caller still has to move time on by it.
  if (token[0] == '-') {
    out.midi = -1;
    return colon == 1;
  }
  if (token[0] < 'A' || token[0] > 'G') return false;
  int pc = PitchClass(token[0]);
  size_t i = 1;
  // The pitch class may leave 0..11 here on purpose: "Cb5" gives -1 and so lands on 71, the B just
  // below C5.
  if (token[i] == '#' || token[i] == 'b') pc += token[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must stand right before the colon.
  if (i + 1 != colon || !std::isdigit(static_cast<unsigned char>(token[i]))) return false;
  // For "F#5", 12 * (5 + 1) + 6 = 78; "A4" gives 69.
  out.midi = 12 * (token[i] - '0' + 1) + pc;
  return true;
}

bool ParseChord(const std::string& token, ChordEvent& out) {
  const size_t colon = token.find(':');
  const auto length = LengthOf(token);
  if (colon == 0 || !length || token[0] < 'A' || token[0] > 'G') return false;
  out.length = *length;
  int root = PitchClass(token[0]);
  size_t i = 1;
  if (token[i] == '#' || token[i] == 'b') root += token[i++] == '#' ? 1 : -1;
  // A chord root has no octave, so it wraps into 0..11: "Cb" becomes 11 and "B#" becomes 0.
  out.root = (root + 12) % 12;
  // What is left between root and colon: nothing for "Bb:8", "m" for "Em:8", "7" for "B7:8".
  const std::string quality = token.substr(i, colon - i);
  if (quality.empty()) {
    out.intervals = {0, 4, 7};
  } else if (quality == "m") {
    out.intervals = {0, 3, 7};
  } else if (quality == "7") {
    out.intervals = {0, 4, 7, 10};
  } else if (quality == "m7") {
    out.intervals = {0, 3, 7, 10};
  } else if (quality == "dim") {
    out.intervals = {0, 3, 6};
  } else {
    return false;
  }
  return true;
}

/// Whether an event of `length` starting at `at` still fits the line; logs the first one that does not.
bool FitsLine(int at, int length, bool& reported, std::string_view song, std::string_view part) {
  if (at + length <= kMaxLineEighths) return true;
  if (!reported)
    eng::Log::Error("Music: {} ({}) runs past {} eighths; the rest is dropped", song, part, kMaxLineEighths);
  reported = true;
  return false;
}

}  // namespace

// Rests advance `at` without making an event, so "D5:1 -:1 D5:1" yields starts 0 and 2. A bad note
// is skipped without advancing, which pulls the later ones forward.
std::vector<Event> ParseLine(std::string_view line, std::string_view song, std::string_view part) {
  std::vector<Event> events;
  int at = 0;
  bool reported = false;
  for (const std::string& token : Tokens(line, song, part)) {
    Event e;
    if (!ParseNote(token, e)) {
      eng::Log::Error("Music: bad note '{}' in {} ({})", token, song, part);
      continue;
    }
    if (!FitsLine(at, e.length, reported, song, part)) break;
    e.start = at;
    at += e.length;
    if (e.midi >= 0) events.push_back(e);
  }
  return events;
}

// Chords follow one another from 0 without gaps, as there is no rest here: '-' is refused like any
// bad chord.
std::vector<ChordEvent> ParseChords(std::string_view line, std::string_view song) {
  std::vector<ChordEvent> chords;
  int at = 0;
  bool reported = false;
  for (const std::string& token : Tokens(line, song, "chords")) {
    ChordEvent c;
    if (!ParseChord(token, c)) {
      eng::Log::Error("Music: bad chord '{}' in {}", token, song);
      continue;
    }
    if (!FitsLine(at, c.length, reported, song, "chords")) break;
    c.start = at;
    at += c.length;
    chords.push_back(std::move(c));
  }
  return chords;
}

}  // namespace game::music
