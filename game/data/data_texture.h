// DataTexture: the catalogue of UI icons — coins, keys, shop item backgrounds and the reward icons
// of hats, skins, pets and skills.
#pragma once

#include <vector>

#include "data/type_equipment.h"
#include "eng/ui/sprite.h"

namespace game {

/// Read-only at run time. Lookups hand out copies of sprites (cheap: the texture is shared); an empty
/// sprite means "no icon".
class DataTexture {
 public:
  std::vector<eng::Sprite> ListIconHats;
  std::vector<eng::Sprite> ListIconSkins;
  std::vector<eng::Sprite> ListIconPets;
  /// Also the icons of mask rewards.
  std::vector<eng::Sprite> ListIconSkills;
  /// Index 0 normal, index 1 selected.
  std::vector<eng::Sprite> ListSprBgItemShops;
  eng::Sprite IconCoin;
  eng::Sprite IconCoinLuckyWheel;
  /// Index 0 collected, index 1 empty.
  std::vector<eng::Sprite> ListIconSprKey;

  /// The icon at `id`, or an empty sprite for an id outside the list.
  eng::Sprite GetIconHat(int id) const;
  eng::Sprite GetIconSkin(int id) const;
  eng::Sprite GetIconPet(int id) const;
  /// -1 reads as 0; other ids outside the list give an empty sprite.
  eng::Sprite GetIconSkill(int id) const;
  eng::Sprite GetBackgroundIcon(bool isSelected) const;
  eng::Sprite GetIconKey(bool isActive) const;
  /// The reward icon of an item: hats, skins and pets from their lists, masks from the skills.
  eng::Sprite GetIconReward(TypeEquipment type, int id) const;

  /// A catalogue without icons, for screens that were given none.
  static const DataTexture& None();
};

}  // namespace game
