// Helper: clock texts for timed features and the calendar-day test on stored date-times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/date_time.h"

namespace game {

class Helper {
 public:
  /// Minutes and seconds, each with a leading "0" below 10: "07M 05S" when `isSpaceSpecial`, else
  /// "12:30". Negative parts count as 0.
  static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
  /// True when `stringTimeCheck` is empty or unreadable, or when at least one whole day has passed
  /// from the local midnight that began its day to now (the wall clock). `isUnbiasedTime` is unused.
  /// @param stringTimeCheck a stored date-time in the fixed form of `FormatDateTime`
  static bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime = false);
  /// Whole local calendar days from the day of `from` to the day of `to` (negative when `to` is
  /// earlier): the days between the midnight that began `from`'s day and `to`.
  static int64_t DaysBetween(DateTime from, DateTime to);
  /// Day of the year of `t` in local time, 1..366.
  static int DayOfYear(DateTime t);
};

}  // namespace game
