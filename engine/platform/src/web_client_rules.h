// Shared by the web client's transports (libcurl on the desktop, fetch in the browser).
#pragma once

#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>

#include "eng/platform/web_client.h"

namespace eng::detail {

/// True when `text` starts with `prefix` (given in lower case), ignoring the case of `text`.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
/// The answer to a request that must not reach the network (a refused scheme, logged; or offline for
/// anything but a file), or nothing when it may go out.
std::optional<WebResponse> AnswerWithoutNetwork(const WebRequest& request);

}  // namespace eng::detail
