// SkinChanger: dressing from the catalogue and the store, item swaps and face swaps.
#include "characters/skin_changer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "characters/character.h"
#include "characters/pet.h"
#include "data/data_texture_skin.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/templates.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/pool/pool.h"
#include "eng/render/mesh_renderer.h"
#include "flow/game_manager.h"

namespace game {
namespace {

// Dresses a character with a face, skin, hat, pet and mask taken from one shared catalogue. Awake
// finds the head and its anchors, and Init then runs the dressing steps: a player gets the stored
// equipped ids, anyone else gets draws from the global random source. Both routes, and later swaps
// through Change, end in the same single-item methods, which check the id and remember what is
// worn. Textures go through per-renderer property blocks, hats are built once and toggled, and
// masks and pets go back to the pool when replaced.
const std::string kBaseMap = "_BaseMap";

int Count(const auto& list) {
  return static_cast<int>(list.size());
}

}  // namespace

eng::Object* SkinChanger::Hat() const {
  return hat_.Get();
}
eng::Object* SkinChanger::Mask() const {
  return mask_.Get();
}

Pet* SkinChanger::GetPet() const {
  return pet_.Get();
}
eng::MeshRenderer* SkinChanger::FaceRenderer() const {
  return faceRenderer.Get();
}
eng::Transform* SkinChanger::HatAnchor() const {
  return hatAnchor_.Get();
}
eng::Transform* SkinChanger::MaskAnchor() const {
  return maskAnchor_.Get();
}
Character* SkinChanger::GetCharacter() const {
  return character_.Get();
}

void SkinChanger::Awake() {
  eng::Transform* t = GetTransform();
  head_ = t->ChildCount() > 0 ? t->GetChild(0)->Find(kHeadPath) : nullptr;
  // Without a head both anchors stay empty, and WearableId then refuses hats and masks. With a
  // head, a missing "hat" or "mask" child falls back to the head itself.
  if (eng::Transform* head = head_.Get()) {
    eng::Transform* hat = head->Find("hat");
    eng::Transform* mask = head->Find("mask");
    hatAnchor_ = hat ? hat : head;
    maskAnchor_ = mask ? mask : head;
  }
  // An authored face renderer wins; the catalogue's face is built only when none is set. Without a
  // head it hangs under the object itself and is switched off.
  if (!faceRenderer && dataTextureSkin && dataTextureSkin->faceRenderer) {
    eng::Object* face =
        eng::Instantiate(*dataTextureSkin->faceRenderer, head_ ? head_->GetObject() : GetObject());
    if (face) {
      if (!head_) face->SetActive(false);
      faceRenderer = face->GetComponentInChildren<eng::MeshRenderer>(true);
    }
  }
}

// [SECTION] Dressing

void SkinChanger::Init() {
  Init(GetObject()->GetComponent<Character>());
}

// The character is stored before the steps because each asks IsPlayer. Their order is also the
// order of the random draws, so moving a step changes what a given seed produces.
void SkinChanger::Init(Character* character) {
  if (!dataTextureSkin) return;
  character_ = character;
  if (dressHead) dressHead(IsPlayer());
  InitFace();
  InitSkin();
  InitHat();
  InitPet();
  InitMask();
}

void SkinChanger::InitFace() {
  if (!dataTextureSkin || dataTextureSkin->faceTextures.empty() || !faceRenderer) return;
  const auto& faces = dataTextureSkin->faceTextures;
  // Drawn for the player too, so a seed dresses the crowd the same.
  const int drawn = eng::Random::Global().Range(0, Count(faces));
  // The player's fixed face is clamped to the last one: with 3 faces, an index of 5 would become
  // 2.
  const int id = IsPlayer() ? std::min(kPlayerFace, Count(faces) - 1) : drawn;
  ChangeTexture(faceRenderer.Get(), faces[static_cast<size_t>(id)], 0);
}

void SkinChanger::InitSkin() {
  if (!dataTextureSkin) return;
  ChangeSkin(IsPlayer() ? EquippedId(TypeEquipment::Skin)
                        : eng::Random::Global().Range(0, Count(dataTextureSkin->skinTextures)));
}

void SkinChanger::InitHat() {
  if (!dataTextureSkin) return;
  if (IsPlayer()) {
    ChangeHat(EquippedId(TypeEquipment::Hat));
  } else if (eng::Random::Global().Range(0, 3) == 2) {
    ChangeHat(eng::Random::Global().Range(0, kTypeHatCount));
  }
}

void SkinChanger::InitPet() {
  if (!dataTextureSkin) return;
  if (IsPlayer()) {
    ChangePet(EquippedId(TypeEquipment::Pet));
  } else if (canHavePet && eng::Random::Global().Value() < 0.25f) {
    ChangePet(eng::Random::Global().Range(0, Count(dataTextureSkin->pets)));
  }
}

void SkinChanger::InitMask() {
  if (!dataTextureSkin) return;
  if (IsPlayer()) {
    ChangeMask(EquippedId(TypeEquipment::Mask));
  } else if (eng::Random::Global().Range(0, 3) == 2) {
    ChangeMask(eng::Random::Global().Range(0, Count(dataTextureSkin->masks)));
  }
}

void SkinChanger::Change(TypeEquipment type, int id) {
  switch (type) {
    case TypeEquipment::Mask:
      ChangeMask(id);
      return;
    case TypeEquipment::Hat:
      ChangeHat(id);
      return;
    case TypeEquipment::Skin:
      ChangeSkin(id);
      return;
    case TypeEquipment::Pet:
      ChangePet(id);
      return;
  }
  // Each known type returns from its case, so only a value outside the four gets here.
  throw std::invalid_argument("SkinChanger::Change: unknown equipment type " +
                              std::to_string(static_cast<int>(type)));
}

bool SkinChanger::IsPlayer() const {
  const Character* c = character_.Get();
  // Looks on the object itself when no character is stored, so the answer doesn't depend on Init
  // having run.
  if (!c) c = GetObject()->GetComponent<Character>();
  return c && c->IsPlayer();
}

// Asks the game manager's player data first, then searches the current world. With neither it
// gives -1, which ChangeSkin turns into skin 0, ChangeHat into the player's basic hat, and
// ChangeMask and ChangePet into nothing worn.
int SkinChanger::EquippedId(TypeEquipment type) const {
  const GameManager* gm = GameManager::Instance();
  const PlayerDataManager* data = gm ? gm->playerDataManager.Get() : nullptr;
  if (!data) data = eng::World::Current()->FindObjectOfType<PlayerDataManager>(true);
  return data ? data->GetIdEquipSkin(type) : -1;
}

// [SECTION] Single items

void SkinChanger::ChangeSkin(int id) {
  if (id < 0) id = 0;
  typeSkin_ = id;
  if (!dataTextureSkin) return;
  const auto& skins = dataTextureSkin->skinTextures;
  for (const auto& r : renderers) {
    if (!r) continue;
    if (id < Count(skins)) {
      ChangeTexture(r.Get(), skins[static_cast<size_t>(id)], 0);
    } else {
      eng::Log::Error("{} has invalid id skin {}", GetObject()->Name(), id);
    }
  }
}

void SkinChanger::ChangeTexture(eng::RenderComponent* renderer, std::shared_ptr<eng::Texture> texture,
                                int materialId) {
  if (!renderer) return;
  if (materialId < 0 || materialId >= renderer->MaterialCount()) {
    eng::Log::Warning("Material Id is out of range, using material index 0");
    materialId = 0;
  }
  // The block is read back before the texture is set, so other properties already set on this slot
  // survive the write. block_ is a scratch member reused by each call.
  renderer->GetPropertyBlock(block_, materialId);
  block_.SetTexture(kBaseMap, std::move(texture));
  renderer->SetPropertyBlock(block_, materialId);
}

// Builds a hat the first time it is asked for and returns the same instance afterwards. The caller
// must have checked the catalogue, the anchor and the id range, as ChangeHat does. A null template
// leaves the slot empty.
eng::Object* SkinChanger::HatObject(int id) {
  if (hats_.size() < dataTextureSkin->Hats.size()) hats_.resize(dataTextureSkin->Hats.size());
  eng::Ref<eng::Object>& slot = hats_[static_cast<size_t>(id)];
  if (!slot) {
    const eng::Template* t = dataTextureSkin->Hats[static_cast<size_t>(id)];
    slot = t ? eng::Instantiate(*t, hatAnchor_->GetObject()) : nullptr;
  }
  return slot.Get();
}

// Has two kinds of refusal: kCannotWear makes the caller return with the current item untouched,
// while -1 means take it off and wear nothing. With 5 items, id 4 passes, id 5 is logged and
// becomes -1, and an incoming -1 passes through silently.
int SkinChanger::WearableId(int id, int count, const eng::Transform* anchor, const char* item,
                            const char* idName) const {
  const std::string& name = GetObject()->Name();
  if (count == 0) {
    eng::Log::Error("{} has no {}s!", name, item);
    return kCannotWear;
  }
  if (!anchor) {
    eng::Log::Warning("{} does not have a transform to wear {}!", name, item);
    return kCannotWear;
  }
  if (id >= count) {
    eng::Log::Error("{} has invalid {} id {}", name, idName, id);
    return -1;
  }
  return id;
}

void SkinChanger::ChangeHat(int id) {
  const int count = dataTextureSkin ? Count(dataTextureSkin->Hats) : 0;
  id = WearableId(id, count, hatAnchor_.Get(), "hat", "hat");
  if (id == kCannotWear) return;
  // The old hat is only hidden, since hats_ keeps it for the next time it is chosen.
  if (eng::Object* current = hat_.Get()) current->SetActive(false);
  hat_.Reset();
  typeHat_ = id;
  if (id < 0) {
    // Others go bareheaded on a negative id, but the player falls back to the basic hat. That id
    // skipped WearableId, so it is checked against the count again below.
    if (!IsPlayer()) return;
    id = static_cast<int>(game::TypeHat::Basic_Hat);
    typeHat_ = id;
    if (id >= count) return;
  }
  if (eng::Object* hat = HatObject(id)) {
    hat->SetActive(true);
    hat_ = hat;
  }
}

void SkinChanger::ChangeMask(int id) {
  id = WearableId(id, dataTextureSkin ? Count(dataTextureSkin->masks) : 0, maskAnchor_.Get(), "mask", "wear");
  if (id == kCannotWear) return;
  eng::Pool* pool = eng::Pool::Current();
  if (eng::Object* current = mask_.Get(); current && pool) pool->Despawn(current);
  mask_.Reset();
  // Stays -1 unless a mask is really spawned, so a missing pool, an empty template or a failed
  // spawn all read as no mask.
  maskId_ = -1;
  if (id < 0 || !pool) return;
  const eng::Template* t = dataTextureSkin->masks[static_cast<size_t>(id)];
  if (!t) return;
  eng::Transform* anchor = maskAnchor_.Get();
  // The template's own local placement is kept: a mask may be authored off the head's origin.
  eng::Object* mask = pool->SpawnUnder(*t, *anchor->GetObject());
  if (!mask) return;
  mask->SetActive(true);
  mask_ = mask;
  maskId_ = id;
}

void SkinChanger::ChangePet(int id) {
  // The old pet leaves before any check, so a bad id or a cleared canHavePet still removes it.
  if (Pet* current = pet_.Get()) {
    if (eng::Pool* pool = eng::Pool::Current()) pool->Despawn(current->GetObject());
  }
  pet_.Reset();
  if (!canHavePet || !dataTextureSkin) return;
  if (id >= Count(dataTextureSkin->pets)) {
    eng::Log::Error("{} has invalid pet id {}", GetObject()->Name(), id);
    petId_ = -1;
    return;
  }
  petId_ = id;
  if (id < 0) return;
  // Falls back to the object's own character when none is stored. With no owner at all, the pet is
  // spawned to wander alone.
  Character* owner = character_ ? character_.Get() : GetObject()->GetComponent<Character>();
  const eng::Vec3 offset = owner ? owner->PetOffset() : eng::Vec3(0.0f);
  const float radius = owner ? owner->PetMaxDistance() : 5.0f;
  Pet* pet =
      owner ? Pet::Spawn(*dataTextureSkin, owner, offset, radius, id) : Pet::Spawn(*dataTextureSkin, id);
  if (!pet) return;
  pet_ = pet;
  // Raised only after pet_ is set, so a listener calling GetPet already sees the new pet.
  OnNewPetSpawned.Invoke(this, pet);
}

void SkinChanger::ChangeNumber(int num) {
  if (!dataTextureSkin) return;
  number_ = num;
  eng::MeshRenderer* chest = renderers.empty() ? nullptr : renderers.front().Get();
  if (!chest) return;
  // The number goes on material slot 1 of the first renderer, leaving the skin in slot 0 alone. A
  // negative number without a texture is accepted silently and changes nothing on the renderer.
  if (std::shared_ptr<eng::Texture> texture = dataTextureSkin->NumberTexture(num)) {
    ChangeTexture(chest, std::move(texture), 1);
  } else if (num >= 0) {
    eng::Log::Error("{} has no number texture {} ({} numbers)", GetObject()->Name(), num,
                    dataTextureSkin->numberTextureCount);
  }
}

void SkinChanger::ChangeToWinTexture() {
  if (dataTextureSkin && faceRenderer && dataTextureSkin->winTexture) {
    ChangeTexture(faceRenderer.Get(), dataTextureSkin->winTexture, 0);
  }
}

void SkinChanger::ChangeToDieTexture() {
  if (dataTextureSkin && faceRenderer && dataTextureSkin->loseTexture) {
    ChangeTexture(faceRenderer.Get(), dataTextureSkin->loseTexture, 0);
  }
}

}  // namespace game
