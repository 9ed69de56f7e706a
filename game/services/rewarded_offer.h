// PayForOffer: how the games' help offers are paid — a rewarded video once the game has been played,
// nothing before.
#pragma once

#include <functional>
#include <string_view>

#include "services/i_ads_manager.h"

namespace game {

/// With `needVideo`, asks for a rewarded video with its popup for `placement` and runs `grant` once the
/// reward is earned; without, runs `grant` at once (and answers ShowVideoReward). Without an advert
/// service nothing is granted (NoInternet).
RewardAdStatus PayForOffer(bool needVideo, std::string_view placement, std::function<void()> grant);

}  // namespace game
