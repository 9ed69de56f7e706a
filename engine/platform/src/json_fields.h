// Typed member reads of stored JSON records that give a fallback instead of throwing.
#pragma once

#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "eng/core/log.h"
#include "service_files.h"

namespace eng::detail {

/// The text member `key`, or "" when absent or not a text.
inline std::string TextField(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// The whole-number member `key` when it fits an int, else `fallback`.
inline int IntField(const nlohmann::json& j, const char* key, int fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return fallback;
  const auto n = it->get<long long>();
  return n >= INT_MIN && n <= INT_MAX ? static_cast<int>(n) : fallback;
}

/// The JSON object stored in `path`: nothing when the file is absent; nothing with `unreadableLog` as an
/// error line when it holds no JSON object.
inline std::optional<nlohmann::json> ReadStoredObject(const std::filesystem::path& path, const char* unreadableLog) {
  const auto text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("{}", unreadableLog);
    return std::nullopt;
  }
  return j;
}

}  // namespace eng::detail
