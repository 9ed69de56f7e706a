// URL editing in the browser with its own URL parser; names and values are encoded here as libcurl
// encodes a query (unreserved characters kept, a space as "+", the rest as %XX).
#include <emscripten/emscripten.h>

#include <cctype>
#include <cstdlib>

#include "services/promotion_url.h"

namespace {

// The edited URL (to be freed), or null when `base` does not parse.
EM_JS(char*, recess_edit_url, (const char* base, const char* path, const char* query), {
  try {
    const url = new URL(UTF8ToString(base));
    if (path) {
      url.pathname = UTF8ToString(path);
      url.search = "";
    }
    const more = UTF8ToString(query);
    if (more) url.search = url.search ? url.search + "&" + more : more;
    const text = url.href;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

std::string Encoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

namespace game::detail {

std::optional<std::string> EditUrl(std::string_view base, std::optional<std::string_view> path,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
  std::string query;
  for (const auto& [name, value] : values) {
    if (!query.empty()) query += '&';
    query += Encoded(name) + "=" + Encoded(value);
  }
  const std::string pathText = path ? std::string(*path) : std::string();
  char* edited = recess_edit_url(std::string(base).c_str(), path ? pathText.c_str() : nullptr, query.c_str());
  if (!edited) return std::nullopt;
  std::string out(edited);
  std::free(edited);
  return out;
}

}  // namespace game::detail
