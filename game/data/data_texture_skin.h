// DataTextureSkin: the wearable catalogue — tracksuit skins, printed numbers, faces, hats, masks and pets,
// with the shop icons of each. Ids are indexes into its lists.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/type_equipment.h"
#include "eng/core/templates.h"
#include "eng/render/texture.h"
#include "eng/ui/sprite.h"

namespace game {

/// Read-only at run time. Templates are not owned: they must outlive the catalogue (registry entries or
/// static storage).
class DataTextureSkin {
 public:
  /// Tracksuit textures (skin id = index) and their shop icons.
  std::vector<std::shared_ptr<eng::Texture>> skinTextures;
  std::vector<eng::Sprite> skinIcons;

  /// How many printed numbers there are: the size of the contestant-number pool. Index 0 is the
  /// player's. The textures are made on first use by `numberTextureMaker` and kept.
  int numberTextureCount = 0;
  std::function<std::shared_ptr<eng::Texture>(int index)> numberTextureMaker;

  /// Everyday faces, and the faces shown on a win and on death.
  std::vector<std::shared_ptr<eng::Texture>> faceTextures;
  std::shared_ptr<eng::Texture> winTexture;
  std::shared_ptr<eng::Texture> loseTexture;
  /// Builds the face renderer placed on every head (its first MeshRenderer carries the face in slot 0).
  const eng::Template* faceRenderer = nullptr;

  /// Masks worn over the face, taken from the object pool.
  std::vector<const eng::Template*> masks;
  std::vector<eng::Sprite> maskIcons;
  /// Hats: their count bounds hat ids; each body wears copies under its head.
  std::vector<const eng::Template*> Hats;
  std::vector<eng::Sprite> hatIcons;
  /// Pets: templates whose root holds a Pet.
  std::vector<const eng::Template*> pets;
  std::vector<eng::Sprite> petIcons;

  /// Printed number `index` (0..numberTextureCount-1); nullptr outside that range or without a maker.
  std::shared_ptr<eng::Texture> NumberTexture(int index) const;

  /// The icon of item `id` of a kind: masks, hats, skins or pets. nullptr (logged) for an id outside
  /// the list. Throws std::invalid_argument for a value outside the four kinds.
  const eng::Sprite* GetIcon(TypeEquipment type, int id) const;

 private:
  mutable std::vector<std::shared_ptr<eng::Texture>> numberCache_;
};

}  // namespace game
