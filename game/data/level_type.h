// The season's level types, in play order, with their stored names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class LevelType : int {
  RedLightGreenLight = 0,
  Candy = 1,
  Tug = 2,
  Paper = 3,
  MarbleThrowing = 4,
  GlassStepping = 5,
  NightTimeFight = 6,
  EndSeason = 7,
};

/// Number of level types: the length of one season.
inline constexpr int kLevelTypeCount = 8;

/// The declared name, used inside stored keys ("Candy" -> "Candy_ads").
std::string_view LevelTypeName(LevelType type);
/// The type with this declared name, or nullopt.
std::optional<LevelType> LevelTypeFromName(std::string_view name);
/// The type after `type` in season order; EndSeason wraps to RedLightGreenLight.
LevelType NextLevelType(LevelType type);
/// True for 0..7.
bool IsValidLevelType(int value);

}  // namespace game
