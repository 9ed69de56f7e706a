// The game's UI icon catalogue, drawn by code.
#include "content/ui/icon_catalogue.h"

#include <vector>

#include "content/ui/ui_icons.h"

namespace game {
namespace {

// How many of each reward icon the catalogue draws (the wearable catalogue's item counts).
constexpr int kHatIcons = 18;
constexpr int kSkinIcons = 12;
constexpr int kPetIcons = 6;
constexpr int kSkillIcons = 4;

template <typename Draw>
std::vector<eng::Sprite> DrawList(int count, Draw draw) {
  std::vector<eng::Sprite> list;
  list.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) list.push_back(draw(i));
  return list;
}

}  // namespace

DataTexture BuildIconCatalogue() {
  DataTexture d;
  d.ListIconHats = DrawList(kHatIcons, ui_icons::Hat);
  d.ListIconSkins = DrawList(kSkinIcons, ui_icons::Skin);
  d.ListIconPets = DrawList(kPetIcons, ui_icons::Pet);
  d.ListIconSkills = DrawList(kSkillIcons, ui_icons::Skill);
  d.ListSprBgItemShops = {ui_icons::ShopBackground(false), ui_icons::ShopBackground(true)};
  d.IconCoin = ui_icons::Coin();
  d.IconCoinLuckyWheel = ui_icons::CoinStack();
  d.ListIconSprKey = {ui_icons::Key(true), ui_icons::Key(false)};
  return d;
}

const DataTexture& IconCatalogue() {
  static const DataTexture catalogue = BuildIconCatalogue();
  return catalogue;
}

}  // namespace game
