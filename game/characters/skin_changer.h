// SkinChanger: dresses a character from the wearable catalogue — tracksuit skin, printed number, face,
// hat, mask and pet — the player in what it has equipped, bots at random; swaps the win and die faces.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/type_equipment.h"
#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/render/material_property_block.h"

namespace eng {
class MeshRenderer;
class RenderComponent;
class Texture;
class Transform;
}  // namespace eng

namespace game {

class Character;
class DataTextureSkin;
class Pet;

/// The 18 hat labels (ids are catalogue indexes; the labels name them).
enum class TypeHat : int {
  Cap = 0,
  Beanie,
  TopHat,
  Cowboy,
  Crown,
  Party,
  Sweatband,
  Helmet,
  Chef,
  Bucket,
  Propeller,
  Basic_Hat = 11,
  BunnyEars,
  CatEars,
  Halo,
  Viking,
  FlowerCrown,
  Bow
};
inline constexpr int kTypeHatCount = 18;
enum class TypePet : int { PET_1 = 0, PET_2, PET_3, PET_4, PET_5, PET_6 };

/// Material 0 of every body renderer carries the skin, material 1 of the first body renderer the
/// number, material 0 of the face renderer the face; every swap goes through per-renderer property
/// blocks ("_BaseMap"), so all characters keep sharing one material. Without a catalogue it does
/// nothing. Hats are worn under the head's "hat" anchor (made from the catalogue on first wear, then
/// shown and hidden), masks come from the object pool onto the "mask" anchor, pets live in the level.
class SkinChanger : public eng::Behaviour {
 public:
  SkinChanger() { SetCallbacks(0); }
  std::string TypeName() const override { return "SkinChanger"; }

  /// Where hats and masks are worn, below the character's first child.
  static constexpr const char* kHeadPath = "Armature/body_d/body_u/neck/head";
  /// The player's face (catalogue index); bots get one at random.
  static constexpr int kPlayerFace = 0;

  // [SECTION] Dressing
  /// Hair and skin tone (`dressHead`), face, skin, hat, pet, mask, in that order (the character's start
  /// hook calls it). The number is left to the level's character code (ChangeNumber).
  virtual void Init(Character* character);
  /// Init with the Character on the same object.
  void Init();
  void InitFace();
  void InitSkin();
  void InitHat();
  void InitMask();
  void InitPet();
  /// Changes one item; throws std::invalid_argument for a type outside the four kinds.
  void Change(TypeEquipment type, int id);

  // [SECTION] Single items
  /// Negative ids become 0. An id past the skin textures logs "<name> has invalid id skin <id>".
  virtual void ChangeSkin(int id);
  /// Puts `texture` on material slot `materialId` of the renderer; an out-of-range slot logs
  /// "Material Id is out of range, using material index 0" and uses 0.
  virtual void ChangeTexture(eng::RenderComponent* renderer, std::shared_ptr<eng::Texture> texture,
                             int materialId);
  /// An id past the hats logs "<name> has invalid hat id <id>" and counts as none. None: a bot wears
  /// nothing, the player the basic hat (11).
  virtual void ChangeHat(int id);
  /// An id past the masks logs "<name> has invalid wear id <id>" and counts as none.
  void ChangeMask(int id);
  /// Only for characters that may have pets; an id past the pets logs "<name> has invalid pet id <id>".
  void ChangePet(int id);
  /// Prints number texture `num` on the chest and stores it as Number. A number with no texture keeps
  /// the print (logged) but is still stored, so it goes back to the pool.
  void ChangeNumber(int num);
  void ChangeToWinTexture();
  void ChangeToDieTexture();

  // [SECTION] State
  int TypeSkin() const { return typeSkin_; }
  int TypeHat() const { return typeHat_; }
  int Number() const { return number_; }
  int PetId() const { return petId_; }
  /// Mask being worn (-1 for none).
  int MaskId() const { return maskId_; }
  eng::Object* Hat() const;
  eng::Object* Mask() const;
  Pet* GetPet() const;
  eng::MeshRenderer* FaceRenderer() const;
  eng::Transform* HatAnchor() const;
  eng::Transform* MaskAnchor() const;
  Character* GetCharacter() const;

  /// Raised after a pet is spawned (characters that steer their pets listen).
  eng::Event<SkinChanger*, Pet*> OnNewPetSpawned;

  // [SECTION] Authored
  bool canHavePet = true;
  const DataTextureSkin* dataTextureSkin = nullptr;
  /// Body renderers; the first carries the number.
  std::vector<eng::Ref<eng::MeshRenderer>> renderers;
  /// The face; when not set, made on creation from the catalogue's face renderer.
  eng::Ref<eng::MeshRenderer> faceRenderer;
  /// Given by the figure's builder: puts the figure's own hair and skin tone on it (false), or the
  /// player's (true). Init calls it first, so a contestant that becomes the player during a level
  /// looks like the player everywhere else.
  std::function<void(bool isPlayer)> dressHead;

 protected:
  /// Finds the head and its anchors and makes the face.
  void Awake() override;

 private:
  bool IsPlayer() const;
  /// The player's stored choice of a kind (-1 when none or when no player data exists).
  int EquippedId(TypeEquipment type) const;
  eng::Object* HatObject(int id);
  static constexpr int kCannotWear = -2;
  /// Checks a hat or mask id: kCannotWear (logged) without items or anchor, -1 (logged) past the list.
  int WearableId(int id, int count, const eng::Transform* anchor, const char* item, const char* idName) const;

  eng::Ref<Character> character_;
  eng::Ref<eng::Transform> head_;
  eng::Ref<eng::Transform> hatAnchor_;
  eng::Ref<eng::Transform> maskAnchor_;
  std::vector<eng::Ref<eng::Object>> hats_;
  eng::Ref<eng::Object> hat_;
  eng::Ref<eng::Object> mask_;
  eng::Ref<Pet> pet_;
  eng::MaterialPropertyBlock block_;
  int typeSkin_ = 0;
  int typeHat_ = 0;
  int number_ = -1;
  int petId_ = -1;
  int maskId_ = -1;
};

}  // namespace game
