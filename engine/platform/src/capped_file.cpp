// Capped whole-file reads.
#include "eng/platform/capped_file.h"

#include <fstream>
#include <system_error>

#include "eng/core/log.h"

namespace eng {

// Reads a whole file into memory only if it fits a byte limit. A missing file gives nothing
// silently, while the other failures log `what` rather than the path. The size is tested before
// reading and again on the bytes actually read, since the file may change between the two.
std::optional<std::string> ReadCappedFile(const std::filesystem::path& path, std::string_view what,
                                          std::size_t maxBytes) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec || !std::filesystem::is_regular_file(status)) {
    Log::Error("ReadCappedFile: the {} file is not a readable file; ignored", what);
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxBytes) {
    Log::Error("ReadCappedFile: the {} file is {} bytes, over the {}-byte limit; ignored", what, size,
               maxBytes);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("ReadCappedFile: cannot open the {} file; ignored", what);
    return std::nullopt;
  }
  // One spare byte exposes growth: with a limit of 10, reading 11 bytes proves the file is too
  // long.
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    Log::Error("ReadCappedFile: cannot read the {} file; ignored", what);
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > maxBytes) {
    Log::Error("ReadCappedFile: the {} file grew over the {}-byte limit while read; ignored", what, maxBytes);
    return std::nullopt;
  }
  return text;
}

}  // namespace eng
