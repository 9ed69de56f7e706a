// DataTextureSkin: number textures made on demand and icon lookups.
#include "data/data_texture_skin.h"

#include <stdexcept>
#include <string>

#include "eng/core/log.h"

namespace game {

std::shared_ptr<eng::Texture> DataTextureSkin::NumberTexture(int index) const {
  if (index < 0 || index >= numberTextureCount || !numberTextureMaker) return nullptr;
  // The count is a public field that may be set or raised after construction, so the cache is
  // sized on use and only ever grows.
  if (numberCache_.size() < static_cast<size_t>(numberTextureCount)) {
    numberCache_.resize(static_cast<size_t>(numberTextureCount));
  }
  auto& slot = numberCache_[static_cast<size_t>(index)];
  // A null result from the maker is not remembered: the next request for that number calls it
  // again.
  if (!slot) slot = numberTextureMaker(index);
  return slot;
}

const eng::Sprite* DataTextureSkin::GetIcon(TypeEquipment type, int id) const {
  // Stays null when the value matches none of the cases, which leads to the throw below.
  const std::vector<eng::Sprite>* list = nullptr;
  switch (type) {
    case TypeEquipment::Mask:
      list = &maskIcons;
      break;
    case TypeEquipment::Hat:
      list = &hatIcons;
      break;
    case TypeEquipment::Skin:
      list = &skinIcons;
      break;
    case TypeEquipment::Pet:
      list = &petIcons;
      break;
  }
  if (!list)
    throw std::invalid_argument("DataTextureSkin::GetIcon: unknown equipment type " +
                                std::to_string(static_cast<int>(type)));
  if (id < 0 || id >= static_cast<int>(list->size())) {
    eng::Log::Error("DataTextureSkin::GetIcon: no {} icon {} ({} icons)", TypeEquipmentName(type), id,
                    list->size());
    return nullptr;
  }
  // The pointer refers into the catalogue's own vector and is valid only while that list is not
  // changed.
  return &(*list)[static_cast<size_t>(id)];
}

}  // namespace game
