// Every remote-configuration key the game reads, the defaults used at the call sites, and the
// start-of-level interstitial rule record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace remote_key {
/// Text (JSON): the start-of-level interstitial rule, an `InfoInterAds`.
inline constexpr std::string_view kConfigDisplayAdsStartGame = "config_display_ads_start_game_tarsk_2";
/// Integer: the day from which the rate-the-game popup may be offered.
inline constexpr std::string_view kConfigShowRateGame = "config_show_rate_game";
/// Integer: on days that are a multiple of it, declining the win video still plays it; 0 is off.
inline constexpr std::string_view kConfigLvlShowVideoEndGame = "config_lvl_show_video_end_game";
/// Bool: closing the end-game reward popup without taking it moves on to the next reward.
inline constexpr std::string_view kNextRewardEndGameUserLoseIt = "next_reward_end_game_user_lose_it";
/// Bool: run the periodic connectivity check.
inline constexpr std::string_view kConfigCheckInternet = "config_check_internet";
/// Real: accumulated advert revenue at which a revenue event is sent.
inline constexpr std::string_view kMinValueRevenue = "min_value_revenue";
/// Integer: days after which accumulated revenue is sent whatever the amount.
inline constexpr std::string_view kConfigMaxDaySendRevenue = "config_max_day_send_revenue";
}  // namespace remote_key

namespace remote_default {
inline constexpr std::string_view kConfigDisplayAdsStartGame = R"({"TurnOn":0,"Configs":[2,1,1,5]})";
inline constexpr int kConfigShowRateGameWinScreen = 4;
inline constexpr int kConfigShowRateGameRewardPopup = 1000;
inline constexpr int kConfigLvlShowVideoEndGame = 10;
inline constexpr bool kNextRewardEndGameUserLoseIt = true;
inline constexpr bool kConfigCheckInternet = true;
inline constexpr float kMinValueRevenue = 1.0f;
inline constexpr int kConfigMaxDaySendRevenue = 1;
}  // namespace remote_default

/// The start-of-level interstitial rule (public members, as read from its JSON form).
struct InfoInterAds {
  int TurnOn = 0;
  std::vector<int> Configs;

  /// Reads `{"TurnOn": n, "Configs": [...]}`. Remote text is outside input: anything that is not such an
  /// object (bad JSON, wrong types, whole numbers outside the int range) gives nothing, and callers
  /// treat nothing as the rule switched off.
  static std::optional<InfoInterAds> FromJson(std::string_view text);
};

}  // namespace game
