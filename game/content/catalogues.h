// The authored data catalogues: the end-game reward track, the lucky wheel and the notification texts.
#pragma once

#include "data/data_lucky_wheel.h"
#include "data/data_shop_skin.h"
#include "data/reward_end_game.h"
#include "services/data_notification.h"

namespace game {

/// The reward track the end screens and the chest popup walk through (never empty).
const DataRewardEndGame& DefaultRewardTrack();
/// The wheel's eight slots, daily video spins and side rewards.
const DataLuckyWheel& DefaultLuckyWheel();
/// The shop: one offer for every item of the wearable catalogue (12 skins, 18 hats, 8 masks, 6 pets);
/// the items on the wheel are wheel-only.
const DataShopSkin& DefaultShopSkin();
/// Reminder texts by kind.
const DataNotification& DefaultNotifications();

}  // namespace game
