// ShopTab: one paged tab of the character shop — pages of cells for one equipment kind, swiped with a
// snapping page scroller, with page dots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/data_shop.h"
#include "data/type_equipment.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Object;
class PagedScrollView;
class RectTransform;
}  // namespace eng

namespace game {

class ItemSkinShop;
class ShopCharacter;

class ShopTab : public eng::Behaviour {
 public:
  ShopTab() { SetCallbacks(0); }
  std::string TypeName() const override { return "ShopTab"; }

  // [SECTION] Authored references
  int pageSize = 6;
  /// Makes page `number` (1-based) under the scroller's content; its first child holds the cells.
  std::function<eng::Object*(eng::RectTransform* content, int number)> pageTemplate;
  /// Makes a cell inside a page's holder; its `typeEquipment` is this tab's kind.
  std::function<ItemSkinShop*(eng::Object* holder, int index)> cellTemplate;
  eng::Ref<eng::RectTransform> rectTransParent;
  eng::Ref<eng::PagedScrollView> scrollViewController;
  eng::Ref<ShopCharacter> shopCharacter;
  TypeEquipment typeEquipment = TypeEquipment::Skin;

  std::vector<eng::Ref<eng::Object>> pages;
  std::vector<eng::Ref<ItemSkinShop>> itemSkins;
  int currentIndex = 0;
  int maxIndex = 0;

  /// Fills the tab with `list` (cell i shows entry i), creating the pages and cells still missing;
  /// with `isRestPosTab` it also goes back to the first page.
  virtual void Init(const std::vector<DataShop>& list, bool isRestPosTab);
  /// Back to the first page, dots redrawn.
  void Reset();
  /// The scroller's page-changed event.
  void ChangeTab(int page);
  /// Pages needed for `count` items: floor((count - 1) / pageSize) + 1 (at least 1).
  int GetTotalPage(int count) const;
  /// The page of item `index`.
  int GetPageIndex(int index) const;

 protected:
  void Awake() override;

 private:
  void CreatePages(int count);
  void CreateItems(int count);
  void DrawDots() const;
};

}  // namespace game
