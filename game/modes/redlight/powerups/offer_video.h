// GrantOrWatchVideo: the payment step of the red-light help offers — free, or a rewarded video.
#pragma once

#include <functional>
#include <string_view>

namespace game {

/// Runs `grant` at once when `free`; otherwise asks the advert facade for a rewarded video with
/// `placement` (the facade shows "No Video!" or "No Internet!" itself) and runs `grant` when it pays.
/// Without a facade it logs "<caller>: no advert service for <placement>" and grants nothing.
void GrantOrWatchVideo(bool free, std::string_view caller, std::string_view placement,
                       std::function<void()> grant);

}  // namespace game
