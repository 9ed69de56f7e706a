// URL editing with libcurl's URL parser.
#include "services/promotion_url.h"

#include <curl/curl.h>

#include <memory>

namespace game::detail {
namespace {

// Edits a URL through a libcurl handle: parse the base, optionally swap the path and drop the old
// query, append the pairs in order, then read the whole text back. A step that libcurl refuses
// ends the edit with nothing, and the owning pointer releases the handle on each way out.
struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

bool Append(CURLU* url, const std::string& name, const std::string& value) {
  // URL-encoding a query part encodes the value after the first '=' (and the name before it).
  const std::string pair = name + "=" + value;
  return curl_url_set(url, CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE) == CURLUE_OK;
}

std::optional<std::string> Text(CURLU* url) {
  char* out = nullptr;
  if (curl_url_get(url, CURLUPART_URL, &out, 0) != CURLUE_OK || !out) return std::nullopt;
  std::string text(out);
  // The text belongs to libcurl's allocator, so it is copied first and then released with
  // curl_free.
  curl_free(out);
  return text;
}

}  // namespace

std::optional<std::string> EditUrl(std::string_view base, std::optional<std::string_view> path,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
  Url url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(base).c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  // Setting the query to null removes it, so the appended values start a fresh one.
  if (path && (curl_url_set(url.get(), CURLUPART_PATH, std::string(*path).c_str(), 0) != CURLUE_OK ||
               curl_url_set(url.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK)) {
    return std::nullopt;
  }
  for (const auto& [name, value] : values) {
    if (!Append(url.get(), name, value)) return std::nullopt;
  }
  return Text(url.get());
}

}  // namespace game::detail
