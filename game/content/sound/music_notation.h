// The written form of the game's music: note and chord lines on an eighth-note grid.
//
// Lines are tokens "<pitch>:<eighths>" separated by spaces, with "|" between bars:
//   melody "E5:1 G5:1 C6:2 | -:8"   (pitch = letter, optional # or b, octave; "-" rests)
//   chords "C:8 | Am:8 | F:4 G:4"    (root, then "" major, "m" minor, "7" dominant, "m7", "dim")
// Every bar holds exactly 8 eighths; a bar that does not is an authoring slip and is logged.
#pragma once

#include <string_view>
#include <vector>

namespace game::music {

inline constexpr int kEighthsPerBar = 8;
/// Longest single note or chord, in eighths (16 bars); a longer length is a bad token.
inline constexpr int kMaxEighths = 16 * kEighthsPerBar;
/// Longest line, in eighths (256 bars); tokens past it are dropped with an error line.
inline constexpr int kMaxLineEighths = 256 * kEighthsPerBar;

/// A pitched event on the eighth-note grid; midi < 0 is a rest.
struct Event {
  int start = 0;
  int length = 0;
  int midi = -1;
};

/// A chord on the eighth-note grid: root pitch class and the intervals above it.
struct ChordEvent {
  int start = 0;
  int length = 0;
  int root = 0;
  std::vector<int> intervals;
};

/// The sounding notes of a melody or bass line (rests leave gaps). Bad tokens are logged and skipped.
/// @param song, part name the line in log lines
std::vector<Event> ParseLine(std::string_view line, std::string_view song, std::string_view part);
/// The chords of a chord line, back to back. Bad tokens are logged and skipped.
std::vector<ChordEvent> ParseChords(std::string_view line, std::string_view song);

}  // namespace game::music
