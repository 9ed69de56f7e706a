// The character shop: tabs, preview figure and pet, and the not-enough-gold notice.
#include "ui/shop_character.h"

#include <algorithm>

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
#include "eng/render/camera.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_system.h"
#include "ui/game_flow_hooks.h"
#include "ui/shop_tab.h"
#include "ui/tab_top_shop_character.h"
#include "ui/ui_bind.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"

namespace game {
namespace {

// Borrows a figure and the main camera for a shop preview and gives them back on closing. Show
// drives this: opening runs Start and then Init, closing runs RestoreFigure. In between, Update
// turns the figure, counts down the pet and notice timers and moves the camera through
// UpdateCamera. The way back is computed from turned_, the rotation added so far, and cameraHome_,
// the pose found on opening, so both must match what was really applied.
constexpr float kFirstPetAction = 10.0f;
constexpr float kPetActionEvery = 5.0f;
constexpr float kNotEnoughGoldSeconds = 1.5f;
/// The preview pet stands beside the figure (on the viewer's right), a little in front of it.
const eng::Vec3 kPetSpotOffset{-0.85f, 0.0f, 0.35f};

// The result is not cached: without an authored skinChanger each SkinChanger_ call searches the
// world again, and so follows a replaced figure. Null means no world or no player figure, which
// callers have to check.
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
  // Show calls Start directly, so it can run before the engine's own call. The flag keeps a second
  // run from refilling the tabs and jumping back to the first one.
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
  // Only a change between hidden and shown does any work, so showing an open shop again does not
  // set up the preview twice.
  const bool was = isShow;
  UICanvas::Show(isShown, isHideMain);
  UiController* ui = uiController ? uiController.Get() : UiController::Instance();
  UiMainLobby* lobby = ui ? ui->uiMainLobby.Get() : nullptr;
  if (isShow && !was) {
    Start();
    // The lobby's buttons would sit over the preview figure and under the panel.
    hidLobby_ = isHideMain && lobby && lobby->IsShow();
    if (hidLobby_) lobby->Show(false, true);
    Init();
  } else if (!isShow && was) {
    RestoreFigure();
    // The lobby returns only if this shop hid it; one that was already hidden stays hidden.
    if (hidLobby_ && lobby) lobby->Show(true, true);
    hidLobby_ = false;
  }
}

void ShopCharacter::Init() {
  // Items may have been won or given since the cells were last drawn (wheel, chests, the gift).
  for (const auto& [kind, tab] : shopTabDictionary_) ReloadLayout(kind);
  ActiveContentTab(0);
  if (SkinChanger* skin = SkinChanger_()) {
    skin->Init();
    // The figure's own pet gives way to the preview pet while the shop is open.
    skin->ChangePet(-1);
  }
  InitPet();
  DisableNotiNotEnoughtGold();
  eng::Camera* camera = eng::Camera::Main();
  // The `!camera_` test matters when Init runs again while the shop is open: a pose from the
  // middle of the blend must not be stored as home.
  if (camera && rectPreview && SkinChanger_() && !camera_) {
    camera_ = camera->GetTransform();
    cameraHome_ = {camera_->Position(), camera_->Rotation()};
    cameraShop_.reset();
    cameraBlend_ = 0.0f;
  }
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
  // The tabs are already hidden and unmarked here, so a bad index or an empty slot leaves none
  // showing, and currentTab_ keeps its last value.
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
    // With countTab 3 and currentTab 1, dots 0 to 2 show, dot 1 is marked and the remaining dots
    // are hidden.
    dot->gameObject()->SetActive(index < countTab);
    dot->SetCurrent(index == currentTab);
  }
}

void ShopCharacter::Preview(TypeEquipment kind, int id) {
  if (kind == TypeEquipment::Pet) {
    ChangePet(id);
    return;
  }
  SkinChanger* skin = SkinChanger_();
  if (!skin) return;
  skin->Change(kind, id);
  // The turn starts again from the front, so a mask or a hat is not first seen from behind.
  if (isShow) FaceFront(*skin->GetTransform());
}

void ShopCharacter::FaceFront(eng::Transform& figure) {
  // Update adds its steps about the same vertical axis, so one turn by the negative sum undoes
  // them: after 4 s at 30 degrees per second this is -120. Clearing turned_ makes a second call
  // harmless.
  figure.SetRotation(eng::Euler({0.0f, -turned_, 0.0f}) * figure.Rotation());
  turned_ = 0.0f;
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
  // Placed from the way the figure stands in the lobby, not from where its turn has got to.
  const eng::Transform* figure = skin->GetTransform();
  const eng::Quat standing = eng::Euler({0.0f, -turned_, 0.0f}) * figure->Rotation();
  spot->GetTransform()->SetPositionAndRotation(figure->Position() + standing * kPetSpotOffset, standing);
  transPets = spot->GetTransform();
  return transPets.Get();
}

void ShopCharacter::ChangePet(int id) {
  // Pets are hidden rather than destroyed, so choosing one again reuses its entry in dictPets.
  for (auto& [petId, pet] : dictPets) {
    if (pet) pet->GetObject()->SetActive(false);
  }
  // Cleared before the early returns, so a missing spot or a failed spawn leaves no current pet
  // and no running timer.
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
  // A timer at or below zero is stopped. ChangePet starts this one at 10 s, and each action sets
  // it to 5 s again.
  if (petActionIn_ > 0.0f) {
    petActionIn_ -= dt;
    if (petActionIn_ <= 0.0f) {
      MakePetDoAction();
      petActionIn_ = kPetActionEvery;
    }
  }
  if (notEnoughIn_ > 0.0f) {
    // Unscaled time lets the notice vanish even while game time stands still; the pet's timer
    // above pauses with the game.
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
  UpdateCamera(eng::Time::UnscaledDeltaTime());
}

void ShopCharacter::UpdateCamera(float dt) {
  eng::Transform* t = camera_.Get();
  SkinChanger* skin = SkinChanger_();
  if (!t || !skin) return;
  // The target pose is worked out once per opening. Until the strip is laid out, the method
  // returns and tries again next frame.
  if (!cameraShop_) {
    const eng::UISystem* ui = eng::UISystem::Get();
    const eng::Camera* camera = t->GetObject()->GetComponent<eng::Camera>();
    if (!ui || !camera || !rectPreview->LaidOut()) return;
    const eng::Vec2 screen = ui->ScreenSize();
    const eng::Rect strip = rectPreview->WindowRect();
    const eng::Transform* figure = skin->GetTransform();
    FigureFrame frame;
    const float scale = figure->LossyScale().y;
    const float room = previewFloorRoom * scale;
    frame.feet = figure->Position() - eng::Vec3(0.0f, room, 0.0f);
    // At scale 1 the framed feet drop by 0.35, the height becomes 2.65 and the eye 1.75. The eye
    // thus stays 1.4 above the real feet.
    frame.height = previewHeight * scale + room;
    frame.eyeHeight = previewEyeHeight * scale + room;
    frame.facing = cameraHome_.rotation * eng::Vec3(0.0f, 0.0f, 1.0f);
    // Turns window units into screen fractions: a strip at y 240 and 960 high on a screen 1920
    // high gives 0.125 and 0.5.
    frame.area = {strip.x / screen.x, strip.y / screen.y, strip.width / screen.x, strip.height / screen.y};
    cameraShop_ = FrameFigure(frame, camera->FieldOfView(), camera->Aspect());
    if (!cameraShop_) {
      eng::Log::Warning("ShopCharacter: the preview strip cannot be framed; the camera stays");
      // Dropping the handle ends the attempt, so the warning is not repeated each frame and
      // RestoreFigure leaves the camera alone.
      camera_.Reset();
      return;
    }
  }
  cameraBlend_ =
      previewCameraSeconds > 0.0f ? std::min(1.0f, cameraBlend_ + dt / previewCameraSeconds) : 1.0f;
  // Eases in and out: a blend of 0.25 gives about 0.156, 0.5 gives 0.5, and the ends stay exactly
  // 0 and 1.
  const float k = cameraBlend_ * cameraBlend_ * (3.0f - 2.0f * cameraBlend_);
  t->SetPositionAndRotation(eng::Lerp(cameraHome_.position, cameraShop_->position, k),
                            eng::Slerp(cameraHome_.rotation, cameraShop_->rotation, k));
}

void ShopCharacter::RestoreFigure() {
  ChangePet(-1);
  // The camera goes home before the figure is looked up, so it is restored even when the figure no
  // longer exists.
  if (eng::Transform* camera = camera_.Get())
    camera->SetPositionAndRotation(cameraHome_.position, cameraHome_.rotation);
  camera_.Reset();
  SkinChanger* skin = SkinChanger_();
  if (!skin) return;
  FaceFront(*skin->GetTransform());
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
  // One notice serves all cells: it moves under the given anchor, is centred on its anchor point
  // and drawn after its siblings. Each call restarts the 1.5 s.
  notice->GetTransform()->SetParent(anchor->GetTransform(), false);
  if (auto* rect = notice->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  notice->GetTransform()->SetAsLastSibling();
  notice->SetActive(true);
  notEnoughIn_ = kNotEnoughGoldSeconds;
}

void ShopCharacter::DisableNotiNotEnoughtGold() {
  if (objNotEnoughtGold) objNotEnoughtGold->SetActive(false);
  // A negative value stops the countdown, so Update does not hide the notice a second time.
  notEnoughIn_ = -1.0f;
}

}  // namespace game
