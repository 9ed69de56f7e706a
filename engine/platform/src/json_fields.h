// Typed member reads of stored JSON records that give a fallback instead of throwing.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "eng/core/log.h"
#include "eng/platform/capped_file.h"
#include "eng/platform/json_reader.h"

namespace eng::detail {

/// The text member `key`, or "" when absent or not a text.
inline std::string TextField(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// The JSON object stored in `path`: nothing when the file is absent or over the size cap (logged by the
/// reader); nothing with `unreadableLog` as an error line when it holds no JSON object.
inline std::optional<nlohmann::json> ReadStoredObject(const std::filesystem::path& path,
                                                      std::string_view what, const char* unreadableLog) {
  const auto text = ReadCappedFile(path, what);
  if (!text) return std::nullopt;
  auto j = ParseJsonObject(*text, what);
  if (!j) Log::Error("{}", unreadableLog);
  return j;
}

}  // namespace eng::detail
