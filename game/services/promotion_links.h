// Links of the cross-promotion: the endpoint request and the store link of a promoted app with its
// campaign values, every value percent-encoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// The request to the promotion endpoint: `endpoint` (https only) with the path "/api/cross_promotion"
/// and the query "PackageName=<package>&Platform=<platform>". Nothing for an endpoint that is not an
/// https URL.
std::optional<std::string> PromotionRequestUrl(std::string_view endpoint, std::string_view packageName,
                                               long long platform);
/// `link` with `values` appended to its query ("?" when it has none, "&" otherwise), each name and
/// value percent-encoded. Only https links are taken (a store link takes nothing but its id); nothing
/// for anything else or a link that does not parse.
std::optional<std::string> WithQueryValues(std::string_view link,
                                           const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace game
