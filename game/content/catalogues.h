// The authored data catalogues: the end-game reward track, the lucky wheel and the notification texts.
#pragma once

#include "data/data_lucky_wheel.h"
#include "data/reward_end_game.h"
#include "services/data_notification.h"

namespace game {

/// The reward track the end screens and the chest popup walk through (never empty).
const DataRewardEndGame& DefaultRewardTrack();
/// The wheel's eight slots, daily video spins and side rewards.
const DataLuckyWheel& DefaultLuckyWheel();
/// Reminder texts by kind.
const DataNotification& DefaultNotifications();

}  // namespace game
