// The shop catalogue's lookups.
#include "data/data_shop_skin.h"

namespace game {

// Both lookups return a reference or pointer into the catalogue, or a shared static empty list for
// an absent kind, so results must not outlive the offers.
const std::vector<DataShop>& DataShopSkin::GetDataShop(TypeEquipment type) const {
  static const std::vector<DataShop> kNone;
  const auto it = offers.find(type);
  return it == offers.end() ? kNone : it->second;
}

const DataShop* DataShopSkin::Find(TypeEquipment type, int id) const {
  for (const DataShop& offer : GetDataShop(type)) {
    if (offer.idSkin == id) return &offer;
  }
  return nullptr;
}

}  // namespace game
