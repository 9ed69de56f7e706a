// WatchRewardVideo: the routine that keeps asking for a rewarded video for a short while, used by
// the free gift and the lucky wheel.
#pragma once

#include <functional>
#include <string>

#include "eng/routine/routine.h"

namespace game {

/// How long the routine keeps asking, and how often.
inline constexpr float kRewardVideoRequestWindow = 2.0f;
inline constexpr float kRewardVideoRetryInterval = 0.5f;

/// Asks the advert facade for a rewarded video (automatic logging off) in the first frame and then
/// every 0.5 s of game time. Once a request is answered with anything but
/// NoVideoNoInterstitialReward the waiting overlay is hidden and the routine ends; on NoInternet it
/// also shows "No Internet!" and logs "Monetize_reward_no_internet" and
/// "Monetize_interstitial_no_internet". When 2 s pass without a video it hides the overlay, shows
/// "No Video!" and logs "Monetize_no_reward" and "Monetize_no_reward_no_interstitial".
/// `onReward` gets the facade's reward callback (1 when earned). Start it with eng::StartRoutine,
/// bound to the screen that asked.
eng::Routine WatchRewardVideo(std::string placement, std::function<void(int)> onReward);

}  // namespace game
