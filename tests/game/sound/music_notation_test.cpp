// Music lines: lengths outside the grid's range are bad tokens, and a line stops at its longest.
#include "content/sound/music_notation.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/core/log.h"

namespace game::music {
namespace {

TEST(MusicNotation, LengthsAreRangeChecked) {
  struct Row {
    const char* token;
    int length;  // 0: refused as a bad note
  };
  const Row rows[] = {
      {"C5:1", 1},  {"F#4:8", 8}, {"-:128", 128}, {"C5:129", 0},        {"C5:0", 0},
      {"C5:-1", 0}, {"C5:", 0},   {"C5:2x", 0},   {"C5:2147483648", 0}, {"C5:99999999999999999999", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.token);
    eng::LogCapture log;
    const std::vector<Event> events = ParseLine(std::string(r.token) + " C5:1", "song", "melody");
    const bool refused =
        log.Contains(eng::LogLevel::Error, std::string("Music: bad note '") + r.token + "' in song (melody)");
    EXPECT_EQ(refused, r.length == 0);
    ASSERT_FALSE(events.empty());
    // The note after it starts where this one ends.
    EXPECT_EQ(events.back().start, r.length);
  }
  eng::LogCapture log;
  EXPECT_TRUE(ParseChords("C:2147483647", "song").empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Music: bad chord 'C:2147483647' in song"));
}

TEST(MusicNotation, ALineStopsAtItsLongestWithOneLine) {
  std::string line;
  for (int i = 0; i < 20; ++i) line += "C5:128 ";
  eng::LogCapture log;
  const std::vector<Event> events = ParseLine(line, "song", "melody");
  EXPECT_EQ(static_cast<int>(events.size()), kMaxLineEighths / 128);
  EXPECT_EQ(events.back().start + events.back().length, kMaxLineEighths);
  EXPECT_EQ(log.Count("Music: song (melody) runs past 2048 eighths; the rest is dropped"), 1);
}

}  // namespace
}  // namespace game::music
