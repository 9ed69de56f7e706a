// Small file helpers shared by the service stand-ins: atomic rewrites, appended lines
// and the fixed UTC date-time form of their records.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "eng/core/time.h"

namespace eng::detail {

/// Writes `text` to a temporary file beside `path` and renames it over `path`, so a crash leaves the
/// old or the new content, never a mix. Returns false (logged by the caller) on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
/// Appends `line` and a newline, flushed before returning. Returns false on failure.
bool AppendLine(const std::filesystem::path& path, std::string_view line);
/// "2026-12-23T13:05:09Z" (whole seconds, UTC).
std::string FormatUtc(WallClock::TimePoint t);
/// Reads the form above; nothing for any other text.
std::optional<WallClock::TimePoint> ParseUtc(std::string_view text);

}  // namespace eng::detail
