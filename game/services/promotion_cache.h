// PromotionCache: the promoted apps' creatives kept on disk by version, under one folder of the data
// folder — names that cannot leave it, and files that appear whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

class PromotionCache {
 public:
  /// Longest package identifier used in a file name.
  static constexpr std::size_t kMaxNameLength = 128;
  /// Largest creative kept, bytes.
  static constexpr std::size_t kMaxCreativeBytes = 8u << 20;

  /// The folder holding "AppPromotion/Image" and "AppPromotion/Video" (empty: nothing is cached).
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  /// A package identifier that may name a cache file: 1..128 letters, digits, '.' and '_', not "."
  /// or "..", no other character (no separator, no space, nothing outside ASCII).
  static bool IsCacheName(std::string_view packageName);
  /// "AppPromotion/Image/<package><id>" or "AppPromotion/Video/<package>.mp4" under the root; nothing
  /// without a root or for a name that fails IsCacheName.
  static std::optional<std::filesystem::path> ImagePath(std::string_view packageName, int id);
  static std::optional<std::filesystem::path> VideoPath(std::string_view packageName);
  /// Writes `bytes` to a temporary file beside `path` and renames it into place; on any failure the
  /// temporary file is removed and nothing else changes. Logged, never thrown.
  static bool WriteWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

  /// "TamberPromoVersion_" + package: the version of the creative on disk (0: none).
  static int StoredVersion(std::string_view packageName);
  static void SetStoredVersion(std::string_view packageName, int version);
};

}  // namespace game
