// DataShopSkin: the shop catalogue — the offers of every equipment kind, in shop order.
#pragma once

#include <map>
#include <vector>

#include "data/data_shop.h"
#include "data/type_equipment.h"

namespace game {

struct DataShopSkin {
  std::map<TypeEquipment, std::vector<DataShop>> offers;

  /// The offers of one kind (empty for a kind without any).
  const std::vector<DataShop>& GetDataShop(TypeEquipment type) const;
  /// The offer of item `id` of a kind, or null.
  const DataShop* Find(TypeEquipment type, int id) const;
};

}  // namespace game
