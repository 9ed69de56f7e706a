// Whole-file reads of what lies in the data folder, refused above a size cap.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Largest data-folder file the game reads whole (settings, records, service files): 1 MiB, far above
/// any real one.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{1} << 20;

/// The whole file at `path`. Nothing, without a line, when it is absent; nothing with an error line
/// ("ReadCappedFile: the <what> file ...; ignored") when it is larger than `maxBytes` or cannot be
/// read. The size is checked before reading, and no more than `maxBytes` + 1 bytes are ever read (a
/// file growing meanwhile is refused the same way).
/// @param what names the file in log lines ("service stand-in settings", "notification schedule", ...)
std::optional<std::string> ReadCappedFile(const std::filesystem::path& path, std::string_view what,
                                          std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace eng
