// Advert placement names: the text passed with every advert request, one per offer in the game.
#pragma once

#include <string>
#include <string_view>

#include "data/stats.h"
#include "data/type_equipment.h"

namespace game::ad_placement {

inline constexpr std::string_view kVideoRewardGiftBox = "video_reward_gift_box";
inline constexpr std::string_view kVideoX3GoldEndGame = "video_x3_gold_end_game";
inline constexpr std::string_view kVideoRewardEndGame = "video_reward_end_game";
inline constexpr std::string_view kEndGameWin = "end_game_win";
inline constexpr std::string_view kEndGameLose = "end_game_lose";
inline constexpr std::string_view kVideoRewardLuckyWheel = "video_reward_lucky_wheel";
inline constexpr std::string_view kVideoRewardChestKey = "video_reward_chest_key";
inline constexpr std::string_view kStartModeGl = "start_mode_gl";
inline constexpr std::string_view kStartModeCandy = "start_mode_candy";
inline constexpr std::string_view kStartModeTug = "start_mode_tug";
inline constexpr std::string_view kStartModePaper = "start_mode_paper";
inline constexpr std::string_view kStartModeMarble = "start_mode_marble";
inline constexpr std::string_view kStartModeGlass = "start_mode_glass";
inline constexpr std::string_view kStartModeNtf = "start_mode_ntf";
inline constexpr std::string_view kVideoRewardGetMoreTime = "video_reward_get_more_time";
inline constexpr std::string_view kVideoRewardPowerUp = "video_reward_power_up";
inline constexpr std::string_view kVideoRewardExplodeDoll = "video_reward_explode_doll";
inline constexpr std::string_view kVideoRewardCandyLick = "video_reward_candy_lick";
inline constexpr std::string_view kVideoRewardTugFreeze = "video_reward_tug_freeze";
inline constexpr std::string_view kVideoRewardChoosePosGameTug = "video_reward_choose_pos_game_tug";
inline constexpr std::string_view kVideoRewardGetMoreMarbles = "video_reward_get_more_marbles";
inline constexpr std::string_view kVideoRewardNtfSnap = "video_reward_ntf_snap";
inline constexpr std::string_view kVideoRewardGlassSteppingTip = "video_reward_glass_stepping_tip";
inline constexpr std::string_view kVideoRewardPaperSlap = "video_reward_paper_slap";
/// The level's revive placement text when it sets none.
inline constexpr std::string_view kDefaultRevivePlacement = "video_reward_";

/// "video_revive_" followed by the level's revive placement text.
inline std::string VideoRevive(std::string_view levelPlacement) {
  return "video_revive_" + std::string(levelPlacement);
}
/// "video_next_" followed by the level's revive placement text.
inline std::string VideoNext(std::string_view levelPlacement) {
  return "video_next_" + std::string(levelPlacement);
}
/// "video_shop_" followed by the kind's name (Mask, Hat, Skin, Pet).
inline std::string VideoShop(TypeEquipment type) {
  return "video_shop_" + std::string(TypeEquipmentName(type));
}
/// "video_reward_upgrade_" followed by the stat's name (Speed, Money).
inline std::string VideoRewardUpgrade(Stats::Type type) {
  return std::string("video_reward_upgrade_") + Stats::TypeName(type);
}

}  // namespace game::ad_placement
