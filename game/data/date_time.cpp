// ISO-8601 formatting and strict parsing of stored date-times.
#include "data/date_time.h"

#include <fmt/format.h>

#include <chrono>

#include "eng/core/time.h"

namespace game {

std::string FormatDateTime(DateTime t) {
  using namespace std::chrono;
  const sys_seconds secs = floor<seconds>(t);
  const sys_days day = floor<days>(secs);
  const year_month_day date{day};
  const hh_mm_ss clock{secs - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  auto num = [&](size_t pos, size_t len, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
      !num(17, 2, s)) {
    return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  // Counted from the first of the month, so a day past the month's end rolls into the next one (the
  // stored form has always been read that way).
  using namespace std::chrono;
  const sys_days day = sys_days{year{y} / month{static_cast<unsigned>(mo)} / 1} + days{d - 1};
  const int64_t secs = day.time_since_epoch().count() * 86400 + h * 3600 + mi * 60 + s;
  return eng::WallClock::FromUnixSeconds(secs);
}

std::string NowText() {
  return FormatDateTime(eng::WallClock::Now());
}

// The result is negative when the stored time is ahead of the clock.
std::optional<double> SecondsSince(std::string_view stored) {
  const auto t = ParseDateTime(stored);
  if (!t) return std::nullopt;
  return std::chrono::duration<double>(eng::WallClock::Now() - *t).count();
}

}  // namespace game
