// What every web client transport shares: error names, handles, the scheme rules and the answers
// given without touching the network.
#include "web_client_rules.h"

#include <cctype>
#include <string>

#include "eng/core/log.h"
#include "eng/platform/reachability.h"

namespace eng {
namespace detail {

// Decides which URLs may be requested and settles the requests that need no transfer.
// AnswerWithoutNetwork checks the scheme and then reachability, returning a finished error
// response or nothing. The handle methods work on a state shared with the transport, so cancelling
// only sets a flag for the transport to notice.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::optional<WebResponse> AnswerWithoutNetwork(const WebRequest& request) {
  WebResponse early;
  const bool refused = request.httpsOnly ? !StartsWithNoCase(request.url, "https://")
                                         : !WebClient::IsAllowedScheme(request.url, request.allowFile);
  if (refused) {
    Log::Warning("WebClient::Get: refused a URL whose scheme is not allowed");
    early.error = WebError::RefusedScheme;
    early.message = "scheme not allowed";
    return early;
  }
  if (!StartsWithNoCase(request.url, "file://") && !Reachability::IsInternetReachable()) {
    early.error = WebError::Offline;
    early.message = "no network";
    return early;
  }
  return std::nullopt;
}

}  // namespace detail

std::string_view WebErrorName(WebError error) {
  switch (error) {
    case WebError::None:
      return "none";
    case WebError::RefusedScheme:
      return "refused scheme";
    case WebError::Offline:
      return "offline";
    case WebError::Timeout:
      return "timeout";
    case WebError::Network:
      return "network";
    case WebError::HttpStatus:
      return "http status";
    case WebError::TooLarge:
      return "too large";
    case WebError::Cancelled:
      return "cancelled";
  }
  // Reached only by a value outside the listed enumerators; leaving out a default lets compilers
  // warn when a new one is added.
  return "unknown";
}

void WebRequestHandle::Cancel() {
  // Does nothing on an empty handle. The flag also suppresses an answer that is already queued.
  if (state_) state_->cancelled = true;
}

bool WebRequestHandle::IsPending() const {
  // Turns false as soon as Cancel is called, even if the transfer is still winding down.
  return state_ && !state_->cancelled && !state_->done;
}

bool WebClient::IsAllowedScheme(std::string_view url, bool allowFile) {
  return detail::StartsWithNoCase(url, "http://") || detail::StartsWithNoCase(url, "https://") ||
         (allowFile && detail::StartsWithNoCase(url, "file://"));
}

bool WebClient::IsSecureOrLoopback(std::string_view url) {
  if (detail::StartsWithNoCase(url, "https://")) return url.size() > 8;
  if (!detail::StartsWithNoCase(url, "http://")) return false;
  const std::string_view rest = url.substr(7);
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    if (detail::StartsWithNoCase(rest, host) &&
        (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/')) {
      return true;
    }
  }
  return false;
}

std::string WebClient::FileUrl(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  // Made absolute so the URL does not depend on the working directory. Bytes are taken as
  // unsigned, which keeps both kHex indexes within 0 to 15.
  for (unsigned char c : std::filesystem::absolute(path).generic_string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: a space, 0x20, becomes "%20", and a multi-byte UTF-8 character gets one
      // escape per byte.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
