// The promotion answer from the web: what parses holds at least one app, writes back and reads the
// same, and no package name it lets through can name a file outside the promotion cache.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "services/app_promotion.h"
#include "services/promotion_cache.h"

namespace {

// Serves both as the text handed back to the parser and as the form the two answers are compared
// in, so a field left out here escapes the round-trip check.
nlohmann::json Write(const game::AppPromotion& p) {
  nlohmann::json apps = nlohmann::json::array();
  for (const auto& c : p.App) {
    apps.push_back({{"Version", c.Version},
                    {"Id", c.Id},
                    {"PackageName", c.PackageName},
                    {"Name", c.Name},
                    {"Description", c.Description},
                    {"Icon", c.Icon},
                    {"Bonus", c.Bonus},
                    {"Platform", c.Platform},
                    {"Url", c.Url},
                    {"Creative", c.Creative},
                    {"Type", static_cast<int>(c.Type)}});
  }
  return {{"PackageName", p.PackageName},
          {"Name", p.Name},
          {"Description", p.Description},
          {"Icon", p.Icon},
          {"Bonus", p.Bonus},
          {"Platform", p.Platform},
          {"Url", p.Url},
          {"App", apps}};
}

// Works on the path text alone, without touching the disk. With root /t/promotion,
// /t/promotion/../x normalises to /t/x, whose relative form ../x starts with "..", so it counts as
// outside. An empty relative path, meaning none could be formed, also counts as outside.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
  const auto rel = path.lexically_normal().lexically_relative(root.lexically_normal());
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // Runs on the first input only, before any path is asked for; ScratchFolder empties its folder
  // on each call.
  static const bool rooted = [] {
    game::PromotionCache::SetRoot(fuzz::ScratchFolder() / "promotion");
    return true;
  }();
  (void)rooted;
  const auto answer = game::ParseAppPromotion(fuzz::AsText(data, size));
  if (!answer) return 0;
  if (answer->App.empty()) fuzz::Fail("an answer without apps was accepted");
  for (const auto& app : answer->App) {
    for (const auto& path : {game::PromotionCache::ImagePath(app.PackageName, app.Id),
                             game::PromotionCache::VideoPath(app.PackageName)}) {
      if (path && !Inside(*path, game::PromotionCache::Root()))
        fuzz::Fail("a package name leaves the cache folder");
    }
  }
  // By default dump throws on a string that is not valid UTF-8; replace writes U+FFFD instead, so
  // the run reaches the second parse.
  const std::string written = Write(*answer).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const auto again = game::ParseAppPromotion(written);
  // Fail does not return, so the comparison below dereferences only a parsed answer.
  if (!again) fuzz::Fail("an answer it accepted, written back, is refused");
  if (Write(*again) != Write(*answer)) fuzz::Fail("an answer written back reads differently");
  return 0;
}
