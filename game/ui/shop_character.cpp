// The character shop: tabs, preview figure and pet, and the not-enough-gold notice.
#include "ui/shop_character.h"

#include "characters/character_lobby.h"
#include "characters/pet.h"
#include "characters/skin_changer.h"
#include "data/data_shop_skin.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/ui/rect_transform.h"
#include "ui/game_flow_hooks.h"
#include "ui/shop_tab.h"
#include "ui/tab_top_shop_character.h"
#include "ui/ui_bind.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

constexpr float kFirstPetAction = 10.0f;
constexpr float kPetActionEvery = 5.0f;
constexpr float kNotEnoughGoldSeconds = 1.5f;
/// The preview pet stands to the figure's right, a little in front.
const eng::Vec3 kPetSpotOffset{-0.85f, 0.0f, -0.35f};

SkinChanger* LobbyPlayerSkin() {
  eng::World* world = eng::World::Current();
  if (!world) return nullptr;
  for (CharacterLobby* figure : world->FindObjectsOfType<CharacterLobby>()) {
    if (figure->isPlayer) return figure->SkinCharacter();
  }
  return nullptr;
}

}  // namespace

const DataShopSkin& ShopCharacter::DataShopSkin_() const {
  return dataShopSkin ? *dataShopSkin : GameFlowHooks::Current().ShopCatalogue();
}

SkinChanger* ShopCharacter::SkinChanger_() {
  return skinChanger ? skinChanger.Get() : LobbyPlayerSkin();
}

ShopTab* ShopCharacter::Tab(TypeEquipment kind) const {
  const auto it = shopTabDictionary_.find(kind);
  return it == shopTabDictionary_.end() ? nullptr : it->second.Get();
}

void ShopCharacter::Awake() {
  BindClick(btnClose, this, &ShopCharacter::OnBackPressed);
}

void ShopCharacter::Start() {
  if (started_) return;
  started_ = true;
  for (const eng::Ref<ShopTab>& tab : listContents) {
    if (!tab) continue;
    InitContent(*tab);
    shopTabDictionary_[tab->typeEquipment] = tab;
  }
  for (const eng::Ref<TabTopShopCharacter>& top : listTabsTop) {
    if (top) top->shopController = this;
  }
  ActiveContentTab(0);
  InitPet();
}

void ShopCharacter::Show(bool isShown, bool isHideMain) {
  const bool was = isShow;
  UICanvas::Show(isShown, isHideMain);
  if (isShow && !was) {
    Start();
    Init();
  } else if (!isShow && was) {
    RestoreFigure();
  }
}

void ShopCharacter::Init() {
  ActiveContentTab(0);
  if (SkinChanger* skin = SkinChanger_()) {
    skin->Init();
    // The figure's own pet gives way to the preview pet while the shop is open.
    skin->ChangePet(-1);
  }
  InitPet();
  DisableNotiNotEnoughtGold();
}

void ShopCharacter::InitContent(ShopTab& tab) {
  tab.shopCharacter = this;
  tab.Init(DataShopSkin_().GetDataShop(tab.typeEquipment), true);
}

void ShopCharacter::ReloadLayout(TypeEquipment kind) {
  if (ShopTab* tab = Tab(kind)) tab->Init(DataShopSkin_().GetDataShop(kind), false);
}

void ShopCharacter::ActiveContentTab(int index) {
  for (const eng::Ref<ShopTab>& tab : listContents) {
    if (tab) tab->gameObject()->SetActive(false);
  }
  for (const eng::Ref<TabTopShopCharacter>& top : listTabsTop) {
    if (top) top->SetSelected(false);
  }
  if (index < 0 || index >= static_cast<int>(listContents.size()) ||
      !listContents[static_cast<size_t>(index)]) {
    eng::Log::Warning("ShopCharacter::ActiveContentTab: no tab {}", index);
    return;
  }
  currentTab_ = index;
  ShopTab* tab = listContents[static_cast<size_t>(index)].Get();
  tab->gameObject()->SetActive(true);
  tab->Reset();
  if (index < static_cast<int>(listTabsTop.size()) && listTabsTop[static_cast<size_t>(index)])
    listTabsTop[static_cast<size_t>(index)]->SetSelected(true);
  DisableNotiNotEnoughtGold();
}

void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
  for (size_t i = 0; i < listObjTabBottom.size(); ++i) {
    ElementTabBottom* dot = listObjTabBottom[i].Get();
    if (!dot) continue;
    const int index = static_cast<int>(i);
    dot->gameObject()->SetActive(index < countTab);
    dot->SetCurrent(index == currentTab);
  }
}

void ShopCharacter::Preview(TypeEquipment kind, int id) {
  if (kind == TypeEquipment::Pet) {
    ChangePet(id);
    return;
  }
  if (SkinChanger* skin = SkinChanger_()) skin->Change(kind, id);
}

void ShopCharacter::InitPet() {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  ChangePet(data ? data->GetIdEquipSkin(TypeEquipment::Pet) : -1);
}

eng::Transform* ShopCharacter::PetSpot() {
  if (transPets) return transPets.Get();
  SkinChanger* skin = SkinChanger_();
  eng::Scene* scene = skin ? skin->GetObject()->GetScene() : nullptr;
  if (!scene) return nullptr;
  eng::Object* spot = scene->CreateObject("ShopPets");
  const eng::Transform* figure = skin->GetTransform();
  spot->GetTransform()->SetPositionAndRotation(figure->Position() + figure->Rotation() * kPetSpotOffset,
                                               figure->Rotation());
  transPets = spot->GetTransform();
  return transPets.Get();
}

void ShopCharacter::ChangePet(int id) {
  for (auto& [petId, pet] : dictPets) {
    if (pet) pet->GetObject()->SetActive(false);
  }
  currentPet.Reset();
  petActionIn_ = -1.0f;
  if (id < 0) return;
  Pet* pet = nullptr;
  if (auto it = dictPets.find(id); it != dictPets.end() && it->second) {
    pet = it->second.Get();
  } else {
    eng::Transform* spot = PetSpot();
    if (!spot) return;
    pet = Pet::Spawn(id);
    if (!pet) return;
    pet->GetTransform()->SetParent(spot, false);
    pet->GetTransform()->SetLocalPosition(eng::Vec3(0.0f));
    pet->GetTransform()->SetLocalRotation(eng::kIdentity);
    pet->SetCanMove(false);
    dictPets[id] = pet;
  }
  pet->GetObject()->SetActive(true);
  currentPet = pet;
  petActionIn_ = kFirstPetAction;
}

void ShopCharacter::MakePetDoAction() {
  Pet* pet = currentPet.Get();
  if (!pet) return;
  if (auto* animator = pet->GetObject()->GetComponentInChildren<eng::Animator>())
    animator->SetTrigger("Action");
}

void ShopCharacter::Update() {
  const float dt = eng::Time::DeltaTime();
  if (petActionIn_ > 0.0f) {
    petActionIn_ -= dt;
    if (petActionIn_ <= 0.0f) {
      MakePetDoAction();
      petActionIn_ = kPetActionEvery;
    }
  }
  if (notEnoughIn_ > 0.0f) {
    notEnoughIn_ -= eng::Time::UnscaledDeltaTime();
    if (notEnoughIn_ <= 0.0f) DisableNotiNotEnoughtGold();
  }
  if (!isShow) return;
  if (SkinChanger* skin = SkinChanger_()) {
    const float step = previewTurnSpeed * eng::Time::UnscaledDeltaTime();
    turned_ += step;
    eng::Transform* t = skin->GetTransform();
    t->SetRotation(eng::Euler({0.0f, step, 0.0f}) * t->Rotation());
  }
}

void ShopCharacter::RestoreFigure() {
  ChangePet(-1);
  SkinChanger* skin = SkinChanger_();
  if (!skin) return;
  eng::Transform* t = skin->GetTransform();
  t->SetRotation(eng::Euler({0.0f, -turned_, 0.0f}) * t->Rotation());
  turned_ = 0.0f;
  // Previews never stick: the figure wears what is stored.
  skin->Init();
}

void ShopCharacter::OnBackPressed() {
  UICanvas::OnBackPressed();
  GameFlowHooks::Current().PlaySoundButton();
}

void ShopCharacter::OpenLuckyWheel() {
  OnBackPressed();
  UiController* ui = uiController ? uiController.Get() : UiController::Instance();
  if (ui) ui->OpenLuckyWheel();
}

void ShopCharacter::NotifyNotEnoughGold(eng::Object* anchor) {
  eng::Object* notice = objNotEnoughtGold.Get();
  if (!notice || !anchor) return;
  notice->GetTransform()->SetParent(anchor->GetTransform(), false);
  if (auto* rect = notice->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  notice->GetTransform()->SetAsLastSibling();
  notice->SetActive(true);
  notEnoughIn_ = kNotEnoughGoldSeconds;
}

void ShopCharacter::DisableNotiNotEnoughtGold() {
  if (objNotEnoughtGold) objNotEnoughtGold->SetActive(false);
  notEnoughIn_ = -1.0f;
}

}  // namespace game
