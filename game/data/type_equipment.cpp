// Stored names of the equipment kinds.
#include "data/type_equipment.h"

namespace game {

std::string_view TypeEquipmentName(TypeEquipment type) {
  switch (type) {
    case TypeEquipment::Mask:
      return "Mask";
    case TypeEquipment::Hat:
      return "Hat";
    case TypeEquipment::Skin:
      return "Skin";
    case TypeEquipment::Pet:
      return "Pet";
  }
  return "Unknown";
}

}  // namespace game
