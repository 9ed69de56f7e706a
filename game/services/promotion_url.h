// Editing an absolute URL, one file per platform (promotion_url*.cpp): libcurl's parser on the
// desktop, the browser's own in the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::detail {

/// `base` with, when `path` is given, that path and no query, then `values` appended to its query
/// ("?" when it has none, "&" otherwise), each name and value URL-encoded (a space as "+"). Nothing
/// when `base` does not parse.
std::optional<std::string> EditUrl(std::string_view base, std::optional<std::string_view> path,
                                   const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace game::detail
