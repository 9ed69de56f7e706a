// JSON reading with limits: a linear pre-scan for size and depth, then nlohmann/json without throwing.
#include "eng/platform/json_reader.h"

#include <cstdint>

#include "eng/core/log.h"
#include "eng/platform/capped_file.h"

namespace eng {

// Reads JSON under size and depth limits and hands out integers and booleans without throwing.
// Text passes the byte limit, then this linear bracket scan, and only then reaches the parser; the
// file and object readers are layers over that path. Brackets inside strings are skipped, and an
// escaped quote does not end a string.
int JsonNestingDepth(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        // Stops at the first level too deep: with `stopAbove` 2, "[[[[" returns 3, which is enough
        // for the caller's comparison.
        if (deepest > stopAbove) return deepest;
        break;
      case ']':
      case '}':
        // Unbalanced closers make the text invalid; the parser refuses it.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

int IntMember(const nlohmann::json& object, std::string_view key, int fallback, int lo, int hi) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_number_unsigned()) {
    const auto n = it->get<std::uint64_t>();
    // A negative `hi` must be ruled out first, because its unsigned cast would be huge and admit
    // everything. Passing the `hi` test also keeps the signed cast from wrapping: with range 0 to
    // 10, 3000000000 gives the fallback.
    return hi >= 0 && n <= static_cast<std::uint64_t>(hi) && static_cast<std::int64_t>(n) >= lo
               ? static_cast<int>(n)
               : fallback;
  }
  // Reals are refused even when whole, so 3.0 gives the fallback.
  if (!it->is_number_integer()) return fallback;
  const auto n = it->get<std::int64_t>();
  return n >= lo && n <= hi ? static_cast<int>(n) : fallback;
}

bool BoolMember(const nlohmann::json& object, std::string_view key, bool fallback) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

bool ReadIntMember(const nlohmann::json& object, std::string_view key, int& out, int lo, int hi) {
  // An absent key counts as success and leaves `out` as it was, so callers can preset a default.
  if (!object.is_object() || !object.contains(key)) return true;
  // Two different fallbacks tell "unreadable" apart from any value in range.
  const int a = IntMember(object, key, 0, lo, hi);
  // A stored 7 in range reads as 7 both times; an unreadable value reads as 0 and then 1, and the
  // mismatch reports failure.
  const int b = IntMember(object, key, 1, lo, hi);
  if (a != b) return false;
  out = a;
  return true;
}

bool ReadBoolMember(const nlohmann::json& object, std::string_view key, bool& out) {
  if (!object.is_object()) return true;
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what,
                                        const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    Log::Error("ReadJson: the {} is {} bytes, over the {}-byte limit; ignored", what, text.size(),
               limits.maxBytes);
    return std::nullopt;
  }
  if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    Log::Error("ReadJson: the {} is nested deeper than {} levels; ignored", what, limits.maxDepth);
    return std::nullopt;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  // Malformed text is dropped without a log line, unlike the two limit failures above.
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string_view what,
                                              const JsonLimits& limits) {
  auto parsed = ParseJson(text, what, limits);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& path, std::string_view what,
                                                 const JsonLimits& limits) {
  // The same byte limit goes to the file reader, so an oversized file is refused before its text
  // is scanned.
  const auto text = ReadCappedFile(path, what, limits.maxBytes);
  if (!text) return std::nullopt;
  return ParseJsonObject(*text, what, limits);
}

}  // namespace eng
