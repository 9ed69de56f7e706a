// The character shop's paged tabs.
#include "ui/shop_tab.h"

#include <algorithm>

#include <fmt/format.h>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/ui/paged_scroll_view.h"
#include "eng/ui/rect_transform.h"
#include "ui/item_skin_shop.h"
#include "ui/shop_character.h"

namespace game {

// Fills a paged shop tab from a data list and keeps the page dots in step with the scroller. Init
// makes pages before cells, because each cell is placed under the first child of its page. Pages
// and cells are kept, so a later Init only adds what is lacking and refills the rest. Page changes
// reach ChangeTab through the listener added here, and DrawDots passes the resulting currentIndex
// to the shop.
void ShopTab::Awake() {
  if (!scrollViewController) return;
  scrollViewController->onPageChanged.Add(this, [this](int page) { ChangeTab(page); });
}

int ShopTab::GetTotalPage(int count) const {
  const int size = std::max(1, pageSize);
  // Rounds up without floating point: with pageSize 6, 6 items give 5 / 6 + 1 = 1 page and 7 give
  // 6 / 6 + 1 = 2. An empty list still has one page.
  return count <= 0 ? 1 : (count - 1) / size + 1;
}

int ShopTab::GetPageIndex(int index) const {
  return std::max(0, index) / std::max(1, pageSize);
}

void ShopTab::Init(const std::vector<DataShop>& list, bool isRestPosTab) {
  const int count = static_cast<int>(list.size());
  maxIndex = GetTotalPage(count) - 1;
  CreatePages(GetTotalPage(count));
  CreateItems(count);
  // The second bound covers a CreateItems that stopped early and left fewer cells than entries.
  for (int i = 0; i < count && i < static_cast<int>(itemSkins.size()); ++i) {
    if (ItemSkinShop* cell = itemSkins[static_cast<size_t>(i)].Get())
      cell->Init(list[static_cast<size_t>(i)]);
  }
  if (isRestPosTab) Reset();
}

void ShopTab::CreatePages(int count) {
  if (!pageTemplate || !rectTransParent) return;
  while (static_cast<int>(pages.size()) < count) {
    const int number = static_cast<int>(pages.size()) + 1;
    eng::Object* page = pageTemplate(rectTransParent.Get(), number);
    if (!page) {
      eng::Log::Error("ShopTab::CreatePages: the page template made nothing");
      return;
    }
    page->SetName(fmt::format("Page_{}", number));
    pages.emplace_back(page);
  }
}

void ShopTab::CreateItems(int count) {
  if (!cellTemplate) return;
  for (int i = static_cast<int>(itemSkins.size()); i < count; ++i) {
    const size_t page = static_cast<size_t>(GetPageIndex(i));
    eng::Transform* first =
        page < pages.size() && pages[page] && pages[page]->GetTransform()->ChildCount() > 0
            ? pages[page]->GetTransform()->GetChild(0)
            : nullptr;
    eng::Object* holder = first ? first->GetObject() : nullptr;
    if (!holder) {
      eng::Log::Error("ShopTab::CreateItems: page {} has no holder for item {}", page + 1, i);
      // Stopping here, not skipping, keeps each cell's position in itemSkins equal to its item
      // index.
      return;
    }
    ItemSkinShop* cell = cellTemplate(holder, i);
    if (!cell) return;
    cell->gameObject()->SetName(fmt::format("Item_{}", i));
    cell->typeEquipment = typeEquipment;
    cell->shopCharacter = shopCharacter;
    itemSkins.emplace_back(cell);
  }
}

void ShopTab::Reset() {
  // The dots are redrawn directly below because ChangeTab ignores a page that is already current,
  // while Init may have changed the page count.
  if (scrollViewController) scrollViewController->GoToPage(0, false);
  currentIndex = 0;
  DrawDots();
}

void ShopTab::ChangeTab(int page) {
  if (page == currentIndex) return;
  currentIndex = page;
  DrawDots();
}

void ShopTab::DrawDots() const {
  if (ShopCharacter* shop = shopCharacter.Get())
    shop->SetupTabBottom(currentIndex, GetTotalPage(static_cast<int>(itemSkins.size())));
}

}  // namespace game
