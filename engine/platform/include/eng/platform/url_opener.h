// UrlOpener: opens a web or store link in the system, for allowed schemes only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Only two kinds of link are ever opened: "https://<host>..." and the store's
/// "market://details?id=<package>" (package: letters, digits, '_' and '.'). Anything else — other
/// schemes, a missing host, spaces, control characters, quotes, backslashes, or more than 2048
/// characters — is refused with a log line. Main thread only.
class UrlOpener {
 public:
  static constexpr size_t kMaxLength = 2048;

  static bool IsAllowed(std::string_view url);
  /// Validates, then hands the link to the handler; false when refused or the handler failed.
  static bool Open(std::string_view url);
  /// Replaces what opens an allowed link (tests). Empty restores the default: the platform's own
  /// opener (SDL_OpenURL, no shell). A desktop has no store, so there store links are only logged;
  /// without a display nothing is opened.
  static void SetHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace eng
