// Names and order of the level types.
#include "data/level_type.h"

namespace game {
namespace {
// Converts level types to names and back through one table whose positions are the enum values, so
// the two must change together. The names also become part of stored keys, so renaming one leaves
// values saved under the old key unread.
constexpr std::array<std::string_view, kLevelTypeCount> kNames = {
    "RedLightGreenLight", "Candy",          "Tug",      "Paper", "MarbleThrowing",
    "GlassStepping",      "NightTimeFight", "EndSeason"};
}

std::string_view LevelTypeName(LevelType type) {
  const int i = static_cast<int>(type);
  return IsValidLevelType(i) ? kNames[static_cast<size_t>(i)] : std::string_view{"Unknown"};
}

std::optional<LevelType> LevelTypeFromName(std::string_view name) {
  for (int i = 0; i < kLevelTypeCount; ++i) {
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<LevelType>(i);
  }
  return std::nullopt;
}

LevelType NextLevelType(LevelType type) {
  // EndSeason gives (7 + 1) % 8 = 0, which is RedLightGreenLight.
  return static_cast<LevelType>((static_cast<int>(type) + 1) % kLevelTypeCount);
}

bool IsValidLevelType(int value) {
  return value >= 0 && value < kLevelTypeCount;
}

}  // namespace game
