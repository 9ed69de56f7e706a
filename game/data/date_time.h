// Date-times stored as text: one fixed ISO-8601 form in UTC, read back exactly.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

using DateTime = std::chrono::system_clock::time_point;

/// "2026-12-23T13:05:09Z" (whole seconds, UTC).
std::string FormatDateTime(DateTime t);
/// Reads the form above; nullopt for anything else (callers treat that as "long ago").
std::optional<DateTime> ParseDateTime(std::string_view text);
/// The wall clock's now (eng::WallClock, injectable in tests) as stored text.
std::string NowText();
/// Whole seconds from `stored` to now; nullopt when the text is unreadable.
std::optional<double> SecondsSince(std::string_view stored);

}  // namespace game
