// ItemSkinShop: one cell of the character shop — the item's icon, its price or video counter, and
// the five action buttons (wheel, coins, video, remove, use).
#pragma once

#include <array>
#include <string>

#include "data/data_shop.h"
#include "data/type_equipment.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Button;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class ShopCharacter;

/// Index of a cell's action button.
enum class TypeButtonBehavior : int {
  SPIN = 0,
  UNLOCK_BY_COIN = 1,
  UNLOCK_BY_VIDEO = 2,
  REMOVE = 3,
  USE = 4
};

class ItemSkinShop : public eng::Behaviour {
 public:
  ItemSkinShop() { SetCallbacks(0); }
  std::string TypeName() const override { return "ItemSkinShop"; }

  // [SECTION] Authored references
  TypeEquipment typeEquipment = TypeEquipment::Skin;
  eng::Ref<eng::UIImage> icon;
  /// In `TypeButtonBehavior` order.
  std::array<eng::Ref<eng::Button>, 5> listBtnBehavior;
  /// A tap on the cell itself: preview the item.
  eng::Ref<eng::Button> btnView;
  eng::Ref<eng::Text> txtVideo;
  eng::Ref<eng::Text> txtCoin;
  eng::Ref<eng::UIImage> ImgBg;
  eng::Ref<ShopCharacter> shopCharacter;

  DataShop dataShop;

  /// Hides every action button, shows the price and icon, then: owned and equipped → REMOVE on the
  /// selected background; owned → USE; not owned → one button per unlock flag (SPIN, COIN, VIDEO,
  /// with "{0}/{1}" videos watched / needed).
  virtual void Init(const DataShop& data);
  /// Button sound, then a preview of the item.
  virtual void OnClickBtnView();
  /// The action of button `index` (a `TypeButtonBehavior`); always plays the button sound first.
  virtual void OnClickBtnBehaviour(int index);
  /// One more video watched (`x` ignored): unlocks (and equips) the item once enough were watched.
  void OnRewardedVideo(int x);
  /// Shows the item (or none, when `isApply` is false) on the preview; nothing is stored.
  void Apply(bool isApply);

  bool IsOwned() const;
  bool IsEquipped() const;

 private:
  void SetUp();
  void Reload();
  bool setUp_ = false;
};

}  // namespace game
