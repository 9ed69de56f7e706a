// The one way the game reads JSON from outside (data-folder files, web answers, stored records):
// a size cap and a nesting limit checked before anything is built.
#pragma once

#include <nlohmann/json.hpp>

#include <climits>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

/// Limits a JSON text must keep to be parsed.
struct JsonLimits {
  /// Largest accepted text, bytes. Far above any record, settings file or answer the game reads.
  std::size_t maxBytes = std::size_t{1} << 20;
  /// Deepest accepted nesting of arrays and objects (the top-level value is depth 1). Deeper texts
  /// would make the recursive walks over the value (writing it out, copying it) overflow the stack.
  int maxDepth = 64;
};

/// Parses `text` after checking it against `limits`. Gives nothing for a text over a limit (with an
/// error line "ReadJson: the <what> ...; ignored") and for a text that is not JSON (no line: callers
/// log their own fixed texts). Never throws.
/// @param what names the source in log lines ("remote configuration state", "level record", ...)
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what,
                                        const JsonLimits& limits = {});

/// `ParseJson` that also gives nothing for a value that is not a JSON object.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string_view what,
                                              const JsonLimits& limits = {});

/// The file at `path` read with `ReadCappedFile` (same size cap) and parsed with `ParseJsonObject`.
/// Nothing, without a line, when the file is absent; nothing with an error line when it is too big.
std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& path, std::string_view what,
                                                 const JsonLimits& limits = {});

/// The member `key` of `object` when it is a whole number (written without a fraction or exponent)
/// within `lo`..`hi`; `fallback` when it is absent, of another kind or out of range (a number out of
/// range is as unreadable as a text). `object` may be any value; a non-object gives `fallback`.
int IntMember(const nlohmann::json& object, std::string_view key, int fallback, int lo = INT_MIN,
              int hi = INT_MAX);

/// The member `key` of `object` when it is true or false; `fallback` otherwise.
bool BoolMember(const nlohmann::json& object, std::string_view key, bool fallback);

/// For records where a bad member spoils the whole record: stores the member `key` in `out` when it is
/// a whole number within `lo`..`hi` and gives true; leaves `out` as it is and gives true when the
/// member is absent; gives false when it is there but unreadable (another kind, out of range).
bool ReadIntMember(const nlohmann::json& object, std::string_view key, int& out, int lo = INT_MIN,
                   int hi = INT_MAX);
/// `ReadIntMember` for true or false.
bool ReadBoolMember(const nlohmann::json& object, std::string_view key, bool& out);

/// Deepest nesting of arrays and objects in `text`, counted without parsing (brackets inside strings
/// are skipped); stops counting once `stopAbove` is passed. Linear in the text.
int JsonNestingDepth(std::string_view text, int stopAbove);

}  // namespace eng
