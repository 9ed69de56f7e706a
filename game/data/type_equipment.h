// Kinds of wearable items and of currencies, with the names used inside stored keys.
#pragma once

#include <string_view>

namespace game {

enum class TypeEquipment : int { Mask = 0, Hat = 1, Skin = 2, Pet = 3 };
inline constexpr int kTypeEquipmentCount = 4;

enum class TypeItem : int { Coin = 0, Key = 1 };

/// "Mask", "Hat", "Skin" or "Pet".
std::string_view TypeEquipmentName(TypeEquipment type);

}  // namespace game
