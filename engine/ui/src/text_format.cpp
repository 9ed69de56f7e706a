// Number formatting for labels.
#include "eng/ui/text_format.h"

#include <fmt/format.h>

#include <algorithm>

namespace eng {

// Minutes are not folded into hours, so 3725 gives "62:05"; negative input gives "00:00".
std::string FormatClock(int totalSeconds) {
  const int s = std::max(0, totalSeconds);
  return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

std::string FormatMinutesSecondsLetters(int totalSeconds) {
  const int s = std::max(0, totalSeconds);
  return fmt::format("{:02}M {:02}S", s / 60, s % 60);
}

std::string FormatThousands(int64_t value, char separator) {
  const bool negative = value < 0;
  // Through unsigned so the most negative value has a magnitude too.
  uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where the digits left are a multiple of three: 1234567 gets one before
    // index 1 and index 4. The i > 0 test keeps 123456 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

}  // namespace eng
