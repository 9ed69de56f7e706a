// Clock texts and local calendar days.
#include "services/helper.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>

#include "eng/core/time.h"

namespace game {
namespace {

std::tm LocalParts(DateTime t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  localtime_r(&secs, &parts);
  return parts;
}

// Days since 1970-01-01 of the local calendar date of `t`.
int64_t LocalDayNumber(DateTime t) {
  std::tm date = LocalParts(t);
  date.tm_hour = 0;
  date.tm_min = 0;
  date.tm_sec = 0;
  date.tm_isdst = 0;
  // timegm reads the fields as a plain calendar date, so the division is exact.
  const std::time_t midnightAsUtc = timegm(&date);
  return static_cast<int64_t>(midnightAsUtc / 86400);
}

}  // namespace

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
  minute = std::max(0, minute);
  second = std::max(0, second);
  return isSpaceSpecial ? fmt::format("{:02}M {:02}S", minute, second)
                        : fmt::format("{:02}:{:02}", minute, second);
}

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool /*isUnbiasedTime*/) {
  if (stringTimeCheck.empty()) return true;
  const auto stored = ParseDateTime(stringTimeCheck);
  if (!stored) return true;
  return DaysBetween(*stored, eng::WallClock::Now()) >= 1;
}

int64_t Helper::DaysBetween(DateTime from, DateTime to) {
  return LocalDayNumber(to) - LocalDayNumber(from);
}

int Helper::DayOfYear(DateTime t) {
  return LocalParts(t).tm_yday + 1;
}

}  // namespace game
