// The UI icon catalogue and its lookups.
#include "content/ui/data_texture.h"

#include "content/ui/ui_icons.h"

namespace game {
namespace {

// How many of each reward icon the catalogue draws (the wearable catalogue's item counts).
constexpr int kHatIcons = 18;
// Sets the length of the skin list, so ids 0 to 11 have an icon and 12 gives an empty sprite.
constexpr int kSkinIcons = 12;
constexpr int kPetIcons = 6;
constexpr int kSkillIcons = 4;

// Bounds check shared by the lookups. With 18 hats, id 17 returns the last icon, while 18 and -1
// return an empty sprite; an empty list does so for every id.
eng::Sprite At(const std::vector<eng::Sprite>& list, int id) {
  if (id < 0 || static_cast<size_t>(id) >= list.size()) return {};
  return list[static_cast<size_t>(id)];
}

// Calls draw with 0 to count - 1 in order, so an icon's position in the list is the id it was
// drawn for. The count must not be negative, as the cast would turn it into a huge reservation.
template <typename Draw>
std::vector<eng::Sprite> DrawList(int count, Draw draw) {
  std::vector<eng::Sprite> list;
  list.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) list.push_back(draw(i));
  return list;
}

}  // namespace

eng::Sprite DataTexture::GetIconHat(int id) const {
  return At(ListIconHats, id);
}
eng::Sprite DataTexture::GetIconSkin(int id) const {
  return At(ListIconSkins, id);
}
eng::Sprite DataTexture::GetIconPet(int id) const {
  return At(ListIconPets, id);
}
eng::Sprite DataTexture::GetIconSkill(int id) const {
  return At(ListIconSkills, id == -1 ? 0 : id);
}
eng::Sprite DataTexture::GetBackgroundIcon(bool isSelected) const {
  return At(ListSprBgItemShops, isSelected ? 1 : 0);
}
eng::Sprite DataTexture::GetIconKey(bool isActive) const {
  // The active key comes first, the reverse of the shop backgrounds, where the selected one is
  // second. Build fills both lists in the matching order, so change them together.
  return At(ListIconSprKey, isActive ? 0 : 1);
}

eng::Sprite DataTexture::GetIconReward(TypeEquipment type, int id) const {
  switch (type) {
    case TypeEquipment::Hat:
      return GetIconHat(id);
    case TypeEquipment::Skin:
      return GetIconSkin(id);
    case TypeEquipment::Pet:
      return GetIconPet(id);
    case TypeEquipment::Mask:
      return GetIconSkill(id);
  }
  // Reached only by a type value with no case above, which therefore has no icon.
  return {};
}

DataTexture DataTexture::Build() {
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

const DataTexture& DataTexture::Default() {
  // A function-local static is initialised once, even with concurrent first calls, and the
  // reference stays valid until the program exits.
  static const DataTexture catalogue = Build();
  return catalogue;
}

}  // namespace game
