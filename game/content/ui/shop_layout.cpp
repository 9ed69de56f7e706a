// Layout of the character shop: the preview figure is framed in a strip at the top, the tabs, pages of
// cells and page dots sit on a panel at the bottom.
#include <array>

#include "content/ui/meta_icons.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_layouts.h"
#include "content/ui/ui_style.h"
#include "data/data_texture.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/layout_group.h"
#include "eng/ui/paged_scroll_view.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "ui/item_skin_shop.h"
#include "ui/shop_character.h"
#include "ui/shop_tab.h"
#include "ui/tab_top_shop_character.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// Builds the character shop and returns it hidden. BuildShop lays out the title, preview area,
// tabs, paged views, dots and a notice, and registers them with ShopCharacter in loop order. Tabs
// and views follow the same list of kinds, so one index means the same equipment type in both.
// Pages and cells are not built here: each ShopTab receives two callbacks that run MakePage and
// MakeCell on demand. MakeCell in turn uses ActionButton for the buttons along the cell's bottom.
constexpr Vec2 kCell{300, 370};
// Sized for three columns and two rows of cells with the grid's spacing of 22: 3 x 300 + 2 x 22 =
// 944 of 980 wide, and 2 x 370 + 22 = 762 of 770 high. A third row would need 1154, so a page has
// room for six cells. Change this together with kCell and the spacing.
constexpr Vec2 kPages{980, 770};
// The number of dots is fixed here and doesn't depend on how many pages a tab ends up with.
constexpr int kDots = 4;

/// A small button of the cell's action row: an icon and a label side by side.
eng::Button* ActionButton(eng::Object* row, const std::string& name, Color color, const eng::Sprite* icon,
                          const std::string& label, eng::Text** text) {
  // The 130 x 96 size is only a start, since the row's layout group sets the real width. The
  // caption is empty because the label is added separately below.
  eng::Button* b = ui_style::ChunkyButton(row, name, "", color, {0.5f, 0.5f}, {0, 0}, {130, 96});
  eng::Object* o = b->GetObject();
  if (icon) {
    eng::UIImage* image = ui_style::Image(o, "Icon", *icon, Color::White(), {0.0f, 0.5f}, {34, 6}, Vec2(60));
    image->SetPreserveAspect(true);
    eng::Text* t = ui_style::Label(o, "Text", label, 44, Color::White(), {0.5f, 0.5f}, {22, 6}, {90, 70});
    eng::RectTransform* r = t->GetRectTransform();
    // Stretched anchors make the label follow the button's width, which the layout group changes.
    // The size delta is then added to the button's size: a 136 x 96 button gives a label of 66 x
    // 70. The shift of 30 to the right keeps it clear of the icon at the left edge.
    r->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    r->SetSizeDelta({-70, -26});
    r->SetAnchoredPosition({30, 6});
    if (text) *text = t;
  } else {
    eng::Text* t = ui_style::Label(o, "Text", label, 46, Color::White(), {0.5f, 0.5f}, {0, 6}, {120, 70});
    eng::RectTransform* r = t->GetRectTransform();
    r->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With no icon to avoid, the label takes nearly the whole button: 260 wide in a button of 280.
    r->SetSizeDelta({-20, -26});
    r->SetAnchoredPosition({0, 6});
    if (text) *text = t;
  }
  return b;
}

// Every cell gets all five action buttons, and none is hidden here, so it is left to ItemSkinShop
// to show those that fit the item's state.
ItemSkinShop* MakeCell(eng::Object* holder, int index, const DataTexture& icons) {
  eng::RectTransform* root =
      ui_style::Place(holder, "Item_" + std::to_string(index), {0.5f, 0.5f}, {0, 0}, kCell);
  eng::Object* o = root->GetObject();
  auto* cell = o->AddComponent<ItemSkinShop>();
  eng::UIImage* bg = ui_style::Image(o, "ImgBg", icons.GetBackgroundIcon(false), Color::White(), {0.5f, 0.5f},
                                     {0, 0}, kCell);
  bg->GetRectTransform()->Stretch();
  // The background covers the whole cell, so this makes all of it the tap area for btnView.
  bg->SetRaycastTarget(true);
  cell->ImgBg = bg;
  cell->btnView = o->AddComponent<eng::Button>();
  // The coin is only a starting picture. The item's own icon has to be set later through
  // cell->icon.
  eng::UIImage* icon =
      ui_style::Image(o, "Icon", icons.IconCoin, Color::White(), {0.5f, 0.5f}, {0, 50}, Vec2(210));
  icon->SetPreserveAspect(true);
  cell->icon = icon;

  eng::RectTransform* row = ui_style::Place(o, "Actions", {0.5f, 0.0f}, {0, 66}, {280, 96});
  auto* layout = row->GetObject()->AddComponent<eng::HorizontalLayoutGroup>();
  layout->spacing = 8;
  // The group sets the size of its children and shares out the full 280 width. A single button
  // gets all 280, and two get (280 - 8) / 2 = 136 each.
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = true;
  eng::Object* r = row->GetObject();
  // The slot number is what identifies an action: 0 spin, 1 coin, 2 video, 3 remove, 4 use. Code
  // that reaches the buttons by index depends on this order.
  cell->listBtnBehavior[0] =
      ActionButton(r, "BtnSpin", ui_style::kAccent, &ui_icons::Wheel(), "SPIN", nullptr);
  // The price and video labels are taken out because their texts, "0" and "0/0", are placeholders
  // to be replaced for each item.
  eng::Text* coin = nullptr;
  cell->listBtnBehavior[1] = ActionButton(r, "BtnCoin", ui_style::kGo, &icons.IconCoin, "0", &coin);
  cell->txtCoin = coin;
  eng::Text* video = nullptr;
  cell->listBtnBehavior[2] = ActionButton(r, "BtnVideo", ui_style::kSky, &ui_icons::Video(), "0/0", &video);
  cell->txtVideo = video;
  cell->listBtnBehavior[3] = ActionButton(r, "BtnRemove", ui_style::kDanger, nullptr, "REMOVE", nullptr);
  cell->listBtnBehavior[4] = ActionButton(r, "BtnUse", ui_style::kGo, nullptr, "USE", nullptr);
  return cell;
}

// Returns the page itself, but the grid sits on its child "Holder". Cells have to be placed under
// that child to be arranged.
eng::Object* MakePage(eng::RectTransform* content, int number) {
  eng::RectTransform* page =
      eng::UIFactory::CreateRect("Page_" + std::to_string(number), content->GetObject());
  eng::RectTransform* holder = ui_style::Fill(page->GetObject(), "Holder");
  auto* grid = holder->GetObject()->AddComponent<eng::GridLayoutGroup>();
  grid->cellSize = kCell;
  grid->spacing = {22, 22};
  grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  // A page that isn't full keeps its cells grouped around the middle instead of the top left
  // corner.
  grid->childAlignment = eng::Alignment::MiddleCenter;
  return page->GetObject();
}

}  // namespace

ShopCharacter* BuildShop(eng::Object* screens, const DataTexture& icons) {
  eng::RectTransform* root = ui_style::Fill(screens, "ShopCharacter");
  eng::Object* o = root->GetObject();
  auto* shop = o->AddComponent<ShopCharacter>();

  // The lobby's own buttons give way while the shop is open: the title sits in the top bar between the
  // settings and the coin counter, and the figure is framed in the strip between it and the panel.
  eng::UIImage* ribbon = ui_style::Image(o, "Title", ui_style::ButtonSprite(), ui_style::kSky, {0.0f, 1.0f},
                                         {405, -110}, {390, 124});
  ui_style::Label(ribbon->GetObject(), "Text", "SHOP", 84, Color::White(), {0.5f, 0.5f}, {0, 8}, {360, 104});
  shop->btnClose = CloseButton(o, {1.0f, 1.0f}, {-100, -270});
  // An empty rectangle with no image. It only marks out the area for the figure, which
  // ShopCharacter reads through rectPreview.
  shop->rectPreview = ui_style::Place(o, "PreviewArea", {0.5f, 1.0f}, {0, -470}, {700, 520});

  const ui_style::PanelParts panel = ui_style::Panel(o, "Panel", {1040, 1140}, {0, -372});
  eng::Object* p = panel.root->GetObject();

  // A null entry means that there is no pictogram for that tab, as with hat and pet. The loop then
  // uses GetIconReward for that kind with index 0. The entries must stay in the same order as
  // kinds below.
  const std::array<const eng::Sprite*, 4> tabIcons = {&meta_icons::MaskTab(), nullptr, &ui_icons::Shirt(),
                                                      nullptr};
  const std::array<TypeEquipment, 4> kinds = {TypeEquipment::Mask, TypeEquipment::Hat, TypeEquipment::Skin,
                                              TypeEquipment::Pet};
  eng::RectTransform* tabs = ui_style::Place(p, "Tabs", {0.5f, 1.0f}, {0, -96}, {1000, 150});
  for (int i = 0; i < 4; ++i) {
    // The tabs are centred at -375, -125, 125 and 375. A step of 250 with tabs 230 wide leaves 20
    // between them.
    const float x = -375.0f + 250.0f * static_cast<float>(i);
    eng::UIImage* image =
        ui_style::Image(tabs->GetObject(), "Tab" + std::to_string(i), icons.GetBackgroundIcon(false),
                        Color::White(), {0.5f, 0.5f}, {x, 0}, {230, 140});
    image->SetRaycastTarget(true);
    auto* tab = image->GetObject()->AddComponent<TabTopShopCharacter>();
    tab->imgButton = image;
    // Index 0 is the background for true and index 1 the one for false. The image above starts
    // with the false one, so no tab looks chosen until the shop sets it.
    tab->listSprStateTabs = {icons.GetBackgroundIcon(true), icons.GetBackgroundIcon(false)};
    tab->btnTab = image->GetObject()->AddComponent<eng::Button>();
    const eng::Sprite icon = tabIcons[static_cast<size_t>(i)]
                                 ? *tabIcons[static_cast<size_t>(i)]
                                 : icons.GetIconReward(kinds[static_cast<size_t>(i)], 0);
    ui_style::Image(image->GetObject(), "Icon", icon, Color::White(), {0.5f, 0.5f}, {0, 4}, Vec2(112))
        ->SetPreserveAspect(true);
    shop->listTabsTop.emplace_back(tab);
  }

  for (int i = 0; i < 4; ++i) {
    eng::PagedScrollView* scroll = eng::UIFactory::CreatePagedScrollView("Pages" + std::to_string(i), p, 0);
    // All four views take the same place and none is hidden here, so the shop has to show one at a
    // time.
    scroll->GetRectTransform()->Place({0.5f, 0.5f}, {0, -10}, kPages);
    auto* tab = scroll->GetObject()->AddComponent<ShopTab>();
    tab->typeEquipment = kinds[static_cast<size_t>(i)];
    tab->scrollViewController = scroll;
    tab->rectTransParent = scroll->Content();
    tab->shopCharacter = shop;
    // Page and cell creation are passed in as callbacks, so ShopTab can build its contents without
    // knowing this layout.
    tab->pageTemplate = [](eng::RectTransform* content, int number) { return MakePage(content, number); };
    // This captures the caller's DataTexture by reference and runs after BuildShop has returned.
    // That object must therefore outlive every tab that can still make cells.
    tab->cellTemplate = [&icons](eng::Object* holder, int index) { return MakeCell(holder, index, icons); };
    shop->listContents.emplace_back(tab);
  }

  eng::RectTransform* dots = ui_style::Place(p, "Dots", {0.5f, 0.0f}, {0, 60}, {400, 60});
  for (int i = 0; i < kDots; ++i) {
    // The dots sit at -90, -30, 30 and 90. All start as full circles, so the current page isn't
    // marked until the shop updates them.
    eng::UIImage* dot =
        ui_style::Image(dots->GetObject(), "Dot" + std::to_string(i), eng::UISprites::Circle(),
                        Color::White(), {0.5f, 0.5f}, {-90.0f + 60.0f * static_cast<float>(i), 0}, Vec2(34));
    auto* element = dot->GetObject()->AddComponent<ElementTabBottom>();
    element->imgIcon = dot;
    // Index 0 is the full circle and index 1 the ring, and the element picks its look by that
    // order.
    element->listSprTab = {eng::UISprites::Circle(), eng::UISprites::Ring(0.3f)};
    shop->listObjTabBottom.emplace_back(element);
  }

  // Created after the tabs, pages and dots, so it is drawn over them in the middle of the panel.
  eng::UIImage* notice = ui_style::Image(p, "NotEnoughGold", ui_style::PillSprite(), ui_style::kDanger,
                                         {0.5f, 0.5f}, {0, 0}, {300, 90});
  ui_style::Label(notice->GetObject(), "Text", "NOT ENOUGH GOLD", 40, Color::White(), {0.5f, 0.5f}, {0, 2},
                  {280, 70});
  // Hidden on its own as well as with the shop, otherwise it would show as soon as the shop is
  // opened.
  notice->GetObject()->SetActive(false);
  shop->objNotEnoughtGold = notice->GetObject();

  o->SetActive(false);
  return shop;
}

}  // namespace game::ui_layout
