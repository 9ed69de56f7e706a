// Checked opening of web and store links.
#include "eng/platform/url_opener.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "eng/core/log.h"

namespace eng {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kStore = "market://details?id=";

bool IsPackageChar(char c) {
  // The cast matters because isalnum is undefined for negative char values.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

bool HasUnsafeChar(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Covers the space and the control characters below it, DEL, and the quotes, backslash and
    // angle brackets that shells or markup could interpret.
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
      return true;
  }
  return false;
}

bool SystemOpen(const std::string& url) {
#ifndef __ANDROID__
  // A store link counts as handled here, so the caller gets true although nothing opens.
  if (url.starts_with(kStore)) {
    Log::Info("UrlOpener: no store on this device ({})", url);
    return true;
  }
#ifndef __EMSCRIPTEN__  // the browser opens links in a new tab
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    Log::Info("UrlOpener: no desktop to open {}", url);
    return false;
  }
#endif
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("UrlOpener: the system could not open the link ({})", SDL_GetError());
    return false;
  }
  return true;
}

std::function<bool(const std::string&)>& Handler() {
  static std::function<bool(const std::string&)> handler;
  return handler;
}

}  // namespace

// A store link must have a non-empty package made only of letters, digits, '_' and '.', so further
// query parameters are refused. Anything else must be https with a plausible host.
bool UrlOpener::IsAllowed(std::string_view url) {
  if (url.size() > kMaxLength || HasUnsafeChar(url)) return false;
  if (url.starts_with(kStore)) {
    const std::string_view package = url.substr(kStore.size());
    if (package.empty()) return false;
    for (char c : package) {
      if (!IsPackageChar(c)) return false;
    }
    return true;
  }
  if (!url.starts_with(kHttps)) return false;
  const std::string_view rest = url.substr(kHttps.size());
  const size_t end = rest.find_first_of("/?#:");
  const std::string_view host = rest.substr(0, end);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    if (!IsHostChar(c)) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("UrlOpener::Open: refused a link of a kind that is not opened");
    return false;
  }
  const std::string text(url);
  // A handler replaces the system call entirely but still sees only links that passed the check.
  // Setting an empty handler brings the system call back.
  return Handler() ? Handler()(text) : SystemOpen(text);
}

void UrlOpener::SetHandler(std::function<bool(const std::string&)> handler) {
  Handler() = std::move(handler);
}

}  // namespace eng
