// The promotion creatives on disk.
#include "services/promotion_cache.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "eng/core/log.h"
#include "eng/platform/preferences.h"

namespace game {
namespace {

// Builds the file paths of promotion creatives, writes such files through a temporary sibling, and
// keeps a version number per package in the preferences. The root lives in one function-local
// static that SetRoot fills, so until it holds a folder both path builders return nothing. Writing
// a creative does not touch its stored version; the two are separate calls that a caller has to
// keep in step.
std::filesystem::path& TheRoot() {
  static std::filesystem::path root;
  return root;
}

std::optional<std::filesystem::path> Under(std::string_view folder, std::string_view packageName,
                                           const std::string& file) {
  // Only packageName is checked here, because both callers build file from that same name; a name
  // with a separator is refused before anything is joined to the root.
  if (TheRoot().empty() || !PromotionCache::IsCacheName(packageName)) return std::nullopt;
  return TheRoot() / "AppPromotion" / std::string(folder) / file;
}

}  // namespace

void PromotionCache::SetRoot(std::filesystem::path root) {
  TheRoot() = std::move(root);
}

const std::filesystem::path& PromotionCache::Root() {
  return TheRoot();
}

bool PromotionCache::IsCacheName(std::string_view name) {
  // The two dot names would pass the character test below, so they have to be ruled out by
  // themselves.
  if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::filesystem::path> PromotionCache::ImagePath(std::string_view packageName, int id) {
  return Under("Image", packageName, fmt::format("{}{}", packageName, id));
}

std::optional<std::filesystem::path> PromotionCache::VideoPath(std::string_view packageName) {
  return Under("Video", packageName, std::string(packageName) + ".mp4");
}

bool PromotionCache::WriteWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    eng::Log::Warning("PromotionCache::WriteWhole: no cache folder ({})", ec.message());
    return false;
  }
  const std::filesystem::path temp = path.string() + ".part";
  {
    // The inner scope closes the stream before the rename, since some platforms refuse to move a
    // file that is still open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes the buffered bytes out now, so a full disk shows up in the check below
    // rather than unnoticed in the destructor.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      eng::Log::Warning("PromotionCache::WriteWhole: could not write a creative");
      return false;
    }
  }
  // The temporary sits in the target's own folder, so this is a move within one directory that
  // replaces an older creative in a single step.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    eng::Log::Warning("PromotionCache::WriteWhole: could not put a creative in place");
    return false;
  }
  return true;
}

int PromotionCache::StoredVersion(std::string_view packageName) {
  return eng::Preferences::Store().GetInt("TamberPromoVersion_" + std::string(packageName), 0);
}

void PromotionCache::SetStoredVersion(std::string_view packageName, int version) {
  (void)eng::Preferences::Store().SetInt("TamberPromoVersion_" + std::string(packageName), version);
}

}  // namespace game
