// The cross-promotion's links (the URL editing itself is in promotion_url*.cpp).
#include "services/promotion_links.h"

#include "eng/core/log.h"
#include "services/promotion_url.h"

namespace game {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> PromotionRequestUrl(std::string_view endpoint, std::string_view packageName,
                                               long long platform) {
  if (!StartsWith(endpoint, "https://")) {
    eng::Log::Warning("PromotionRequestUrl: the promotion endpoint is not an https address");
    return std::nullopt;
  }
  std::optional<std::string> url =
      detail::EditUrl(endpoint, "/api/cross_promotion",
                      {{"PackageName", std::string(packageName)}, {"Platform", std::to_string(platform)}});
  if (!url) eng::Log::Warning("PromotionRequestUrl: the promotion endpoint does not parse");
  return url;
}

std::optional<std::string> WithQueryValues(std::string_view link,
                                           const std::vector<std::pair<std::string, std::string>>& values) {
  if (!StartsWith(link, "https://")) return std::nullopt;
  // Without a path the link keeps its own path and query, and the values follow what is there.
  return detail::EditUrl(link, std::nullopt, values);
}

}  // namespace game
