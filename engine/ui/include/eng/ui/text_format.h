// Number formatting for on-screen labels: clocks, grouped thousands.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

/// "mm:ss" with two-digit minutes and seconds (minutes grow past 99 rather than wrap); negative
/// values show "00:00".
std::string FormatClock(int totalSeconds);
/// "07M 05S": two-digit minutes and seconds with their letters; negative values show "00M 00S".
std::string FormatMinutesSecondsLetters(int totalSeconds);
/// Digits grouped in thousands: 1234567 -> "1,234,567" (with `separator`).
std::string FormatThousands(int64_t value, char separator = ',');

}  // namespace eng
