// File helpers of the service stand-ins.
#include "service_files.h"

#include <time.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng::detail {

// Writes whole files and single lines for records on disk, and converts their times to and from
// UTC text. Failures come back as false or an empty optional, and nothing here logs.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the check so that errors in buffered data are noticed while the old file is
    // still in place. The block then closes the stream ahead of the rename.
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool AppendLine(const std::filesystem::path& path, std::string_view line) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.put('\n');
  out.flush();
  return static_cast<bool>(out);
}

std::string FormatUtc(WallClock::TimePoint t) {
  const std::time_t secs =
      std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(t));
  std::tm parts{};
  gmtime_r(&secs, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::optional<WallClock::TimePoint> ParseUtc(std::string_view text) {
  // The full form is 20 characters long. strptime alone also accepts shorter fields, such as a
  // one-digit month, so the length is checked first.
  if (text.size() != 20) return std::nullopt;
  const std::string copy(text);
  std::tm parts{};
  const char* end = strptime(copy.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
  if (end == nullptr || *end != '\0') return std::nullopt;
  const std::time_t secs = timegm(&parts);
  if (secs == static_cast<std::time_t>(-1)) return std::nullopt;
  return WallClock::FromUnixSeconds(secs);
}

}  // namespace eng::detail
