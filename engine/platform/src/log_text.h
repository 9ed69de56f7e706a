// Log-safe rendering of text that may come from outside (keys, file names): quoted, escaped, bounded.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace eng::detail {

/// `text` quoted with control and invalid bytes escaped; longer than `maxBytes` is cut and marked.
inline std::string LogQuoted(std::string_view text, std::size_t maxBytes = 80) {
  if (text.size() <= maxBytes) return fmt::format("{:?}", text);
  return fmt::format("{:?}... ({} bytes)", text.substr(0, maxBytes), text.size());
}

}  // namespace eng::detail
