// Building the cross-promotion's links with libcurl's URL parser.
#include "services/promotion_links.h"

#include <curl/curl.h>

#include <memory>

#include "eng/core/log.h"

namespace game {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

bool StartsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

bool Append(CURLU* url, const std::string& name, const std::string& value) {
  // URL-encoding a query part encodes the value after the first '=' (and the name before it).
  const std::string pair = name + "=" + value;
  return curl_url_set(url, CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE) == CURLUE_OK;
}

std::optional<std::string> Text(CURLU* url) {
  char* out = nullptr;
  if (curl_url_get(url, CURLUPART_URL, &out, 0) != CURLUE_OK || !out) return std::nullopt;
  std::string text(out);
  curl_free(out);
  return text;
}

}  // namespace

std::optional<std::string> PromotionRequestUrl(std::string_view endpoint, std::string_view packageName,
                                               long long platform) {
  if (!StartsWith(endpoint, "https://")) {
    eng::Log::Warning("PromotionRequestUrl: the promotion endpoint is not an https address");
    return std::nullopt;
  }
  Url url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(endpoint).c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_PATH, "/api/cross_promotion", 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK ||
      !Append(url.get(), "PackageName", std::string(packageName)) ||
      !Append(url.get(), "Platform", std::to_string(platform))) {
    eng::Log::Warning("PromotionRequestUrl: the promotion endpoint does not parse");
    return std::nullopt;
  }
  return Text(url.get());
}

std::optional<std::string> WithQueryValues(std::string_view link,
                                           const std::vector<std::pair<std::string, std::string>>& values) {
  if (!StartsWith(link, "https://")) return std::nullopt;
  Url url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(link).c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  for (const auto& [name, value] : values) {
    if (!Append(url.get(), name, value)) return std::nullopt;
  }
  return Text(url.get());
}

}  // namespace game
