// ShopCharacter: the character shop — four paged tabs (masks, hats, skins, pets), a turning preview
// of the player's figure and pet, coin and video unlocks, equip and remove.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/type_equipment.h"
#include "eng/core/handle.h"
#include "ui/preview_framing.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Object;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

struct DataShopSkin;
class ElementTabBottom;
class Pet;
class ShopTab;
class SkinChanger;
class TabTopShopCharacter;
class UiController;

class ShopCharacter : public UICanvas {
 public:
  ShopCharacter() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "ShopCharacter"; }

  // [SECTION] Authored references
  /// In top-tab order.
  std::vector<eng::Ref<ShopTab>> listContents;
  std::vector<eng::Ref<TabTopShopCharacter>> listTabsTop;
  /// Enough dots for the largest tab.
  std::vector<eng::Ref<ElementTabBottom>> listObjTabBottom;
  /// The preview figure's skin changer (null: the lobby's own player figure, found on show).
  eng::Ref<SkinChanger> skinChanger;
  /// Where preview pets stand (null: a spot beside the preview figure, made on first use).
  eng::Ref<eng::Transform> transPets;
  /// The catalogue (null: the player data store's).
  const DataShopSkin* dataShopSkin = nullptr;
  eng::Ref<eng::Object> objNotEnoughtGold;
  eng::Ref<eng::Button> btnClose;
  eng::Ref<UiController> uiController;
  /// Degrees per second the preview figure turns while the shop is open.
  float previewTurnSpeed = 30.0f;
  /// The strip of the screen the camera frames the preview figure into while the shop is open (null:
  /// the camera stays where the lobby put it).
  eng::Ref<eng::RectTransform> rectPreview;
  /// Metres framed above the figure's feet (the figure and its tallest hat), at the figure's scale.
  float previewHeight = 2.3f;
  /// Metres of floor framed below the feet, so the feet and the pet in front stand clear of the panel.
  float previewFloorRoom = 0.35f;
  /// The camera's height above the figure's feet while it frames it.
  float previewEyeHeight = 1.4f;
  /// Seconds the camera takes to reach the preview.
  float previewCameraSeconds = 0.35f;

  std::map<int, eng::Ref<Pet>> dictPets;
  eng::Ref<Pet> currentPet;

  const DataShopSkin& DataShopSkin_() const;
  SkinChanger* SkinChanger_();

  /// Shown: `Init()`, and with `isHideMain` the lobby screen makes way. Hidden: the preview turn ends, the
  /// figure wears its stored items again, the camera and the lobby screen come back.
  void Show(bool isShown, bool isHideMain) override;
  /// Tab 0, the preview figure dressed in the stored items, the equipped pet, the camera on its way
  /// to frame the figure.
  void Init();
  /// Fills tab `tab` from the catalogue and goes to its first page.
  void InitContent(ShopTab& tab);
  /// Re-fills the tab of `kind` without moving it.
  void ReloadLayout(TypeEquipment kind);
  /// Shows tab `index` (its first page) and marks its top tab.
  void ActiveContentTab(int index);
  /// Shows item `id` (-1: none) of `kind` on the preview, the figure turned back to the front; nothing
  /// is stored.
  void Preview(TypeEquipment kind, int id);
  /// Shows pet `id` (-1: none) at the pet spot; it plays its "Action" after 10 s and every 5 s.
  void ChangePet(int id);
  void InitPet();
  /// Dots 0..countTab-1 shown, `currentTab` marked.
  void SetupTabBottom(int currentTab, int countTab);
  /// Closes with the button sound; the player's figure wears its stored items again.
  void OnBackPressed() override;
  /// Closes the shop and opens the lucky wheel.
  void OpenLuckyWheel();
  /// The not-enough-gold notice, on `anchor` (a cell).
  void NotifyNotEnoughGold(eng::Object* anchor);
  void DisableNotiNotEnoughtGold();

  int CurrentTab() const { return currentTab_; }
  /// The camera is framing the preview figure (it moves there over `previewCameraSeconds`).
  bool FramingPreview() const { return camera_.Get() != nullptr; }
  ShopTab* Tab(TypeEquipment kind) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void MakePetDoAction();
  eng::Transform* PetSpot();
  void RestoreFigure();
  /// Undoes the preview turn so far.
  void FaceFront(eng::Transform& figure);
  /// Works out where the camera frames the figure once the preview strip is laid out, and moves it.
  void UpdateCamera(float dt);

  std::map<TypeEquipment, eng::Ref<ShopTab>> shopTabDictionary_;
  int currentTab_ = 0;
  bool started_ = false;
  float petActionIn_ = -1.0f;
  float notEnoughIn_ = -1.0f;
  float turned_ = 0.0f;
  bool hidLobby_ = false;
  // The camera while it frames the preview: where the lobby had it, where it goes, how far it is.
  eng::Ref<eng::Transform> camera_;
  CameraPose cameraHome_;
  std::optional<CameraPose> cameraShop_;
  float cameraBlend_ = 0.0f;
};

}  // namespace game
