// Clock texts and the calendar-day rule of timed features.
#include "services/helper.h"

#include <gtest/gtest.h>

#include "eng/core/time.h"
#include "service_fixture.h"

namespace game {
namespace {

using test::LocalTime;

// Tables of cases pin down two small time rules: how minutes and seconds are written, and when a
// stored moment counts as an earlier day.
TEST(Helper, FormatTime) {
  struct Case {
    int minute, second;
    bool special;
    const char* expected;
  };
  // Both parts are padded to two digits, and minutes are not turned into hours, so 100 stays
  // 100:00.
  const Case cases[] = {
      {7, 5, true, "07M 05S"}, {12, 30, false, "12:30"}, {0, 9, true, "00M 09S"},
      {0, 10, false, "00:10"}, {9, 59, false, "09:59"},  {100, 0, false, "100:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::FormatTime(c.minute, c.second, c.special), c.expected);
}

TEST(Helper, CheckNewDayCountsWholeDaysFromTheStoredDaysMidnight) {
  struct Case {
    const char* name;
    std::string stored;
    eng::WallClock::TimePoint now;
    bool expected;
  };
  const auto today = [](int h, int m, int s) { return LocalTime(2026, 6, 10, h, m, s); };
  // The first case is two minutes apart yet counts, because 00:01 is 24 hours and one minute after
  // the stored day's midnight. Empty or unreadable text counts as a new day.
  const Case cases[] = {
      {"yesterday 23:59 tested at 00:01", FormatDateTime(LocalTime(2026, 6, 9, 23, 59, 0)), today(0, 1, 0),
       true},
      {"today 00:00:01 tested at 23:59", FormatDateTime(today(0, 0, 1)), today(23, 59, 0), false},
      {"a week ago", FormatDateTime(LocalTime(2026, 6, 3, 12, 0, 0)), today(12, 0, 0), true},
      {"tomorrow", FormatDateTime(LocalTime(2026, 6, 11, 8, 0, 0)), today(12, 0, 0), false},
      {"empty", "", today(12, 0, 0), true},
      {"unreadable", "10/06/2026 12:00", today(12, 0, 0), true},
  };
  for (const Case& c : cases) {
    // CheckNewDay takes no time argument, so this clock supplies the current moment.
    eng::FakeWallClock clock(c.now);
    EXPECT_EQ(Helper::CheckNewDay(c.stored), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace game
