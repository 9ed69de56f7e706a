// The UI icon catalogue's lookups.
#include "data/data_texture.h"

namespace game {
namespace {

// Icon lookups go through one bounds check that turns a negative or too large id into an empty
// sprite, so callers may pass unchecked ids. The reward lookup only chooses the list by equipment
// kind.
eng::Sprite At(const std::vector<eng::Sprite>& list, int id) {
  if (id < 0 || static_cast<size_t>(id) >= list.size()) return {};
  return list[static_cast<size_t>(id)];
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
  // Only -1 is remapped, so -1 and 0 share the first icon while -2 still fails the bounds check.
  return At(ListIconSkills, id == -1 ? 0 : id);
}
eng::Sprite DataTexture::GetBackgroundIcon(bool isSelected) const {
  return At(ListSprBgItemShops, isSelected ? 1 : 0);
}
eng::Sprite DataTexture::GetIconKey(bool isActive) const {
  // The order is the reverse of the shop backgrounds: true picks index 0 here but index 1 there.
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
  return {};
}

const DataTexture& DataTexture::None() {
  static const DataTexture none;
  return none;
}

}  // namespace game
