// The character shop: what each cell offers, pages and dots, buying, the video counter, equip and
// remove, and the catalogue behind it.
#include <gtest/gtest.h>

#include "content/catalogues.h"
#include "content/characters/skin_catalogue.h"
#include "data/data_shop_skin.h"
#include "eng/ui/text.h"
#include "ui/item_skin_shop.h"
#include "ui/shop_character.h"
#include "ui/shop_tab.h"
#include "ui/tab_top_shop_character.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Checks the character shop against a small catalogue made here, and then the default catalogue
// against the wearables and the wheel. These constants are flags: an offer may combine them, and
// its cell then shows one button for each way. The fixture opens the shop once; a test that
// changes ownership or video counts behind its back calls ReloadLayout to bring the cells up to
// date, while presses and reported videos refresh them on their own.
constexpr int kCoin = static_cast<int>(TypeUnlockSkin::COIN);
constexpr int kVideo = static_cast<int>(TypeUnlockSkin::VIDEO);
constexpr int kSpin = static_cast<int>(TypeUnlockSkin::SPIN);

class Shop : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A row gives the item id, its unlock ways, the videos needed and the coin price. Hat 2 can be
    // had for 250 coins or for 3 videos, so with two videos watched its counter reads 2/3.
    catalogue_.offers[TypeEquipment::Hat] = {
        {0, kCoin, 0, 100, 0}, {1, kSpin, 0, 0, 0}, {2, kCoin | kVideo, 3, 250, 0}, {3, kVideo, 3, 0, 0}};
    std::vector<DataShop> skins;
    // Thirteen is two full pages of six and one item over, which tests the partly filled last
    // page.
    for (int i = 0; i < 13; ++i) skins.push_back({i, kCoin, 0, 50, 0});
    catalogue_.offers[TypeEquipment::Skin] = skins;
    data_->dataShopSkin = &catalogue_;
    ui_ = BuildUi();
    shop_ = static_cast<ShopCharacter*>(ui_->shopCharater.Get());
    ui_->OpenShopCharacter();
    Frames(0.1f);
  }

  // The index is the cell's place in the tab. It equals the item id here because the catalogues
  // above list their ids from 0 without gaps.
  ItemSkinShop* Cell(TypeEquipment kind, int i) {
    return shop_->Tab(kind)->itemSkins[static_cast<size_t>(i)].Get();
  }
  /// The action buttons shown on a cell, as letters in button order: S(pin) C(oin) V(ideo) R(emove) U(se).
  std::string Offered(ItemSkinShop* cell) {
    std::string out;
    // The letters follow the button order, which the presses in the tests rely on too: 0 goes to
    // the wheel, 1 buys, 2 is the video, 3 removes and 4 puts on.
    for (size_t i = 0; i < cell->listBtnBehavior.size(); ++i)
      if (Active(cell->listBtnBehavior[i])) out += "SCVRU"[i];
    return out;
  }

  DataShopSkin catalogue_;
  UiController* ui_ = nullptr;
  ShopCharacter* shop_ = nullptr;
};

TEST_F(Shop, CellsOfferTheirUnlockWays) {
  data_->SetNumberWatchVideoSkin(TypeEquipment::Hat, 2, 2);
  shop_->ReloadLayout(TypeEquipment::Hat);
  EXPECT_EQ(Offered(Cell(TypeEquipment::Hat, 0)), "C");
  EXPECT_EQ(TextOf(Cell(TypeEquipment::Hat, 0)->txtCoin), "100");
  EXPECT_EQ(Offered(Cell(TypeEquipment::Hat, 1)), "S") << "wheel-only";
  EXPECT_EQ(Offered(Cell(TypeEquipment::Hat, 2)), "CV");
  EXPECT_EQ(TextOf(Cell(TypeEquipment::Hat, 2)->txtVideo), "2/3");

  // This hat is owned first and then displaced when hat 3 is unlocked, which is how both owned
  // states appear in one tab.
  data_->SetUnlockSkin(TypeEquipment::Hat, 0);
  data_->SetUnlockSkin(TypeEquipment::Hat, 3);  // equips 3
  shop_->ReloadLayout(TypeEquipment::Hat);
  EXPECT_EQ(Offered(Cell(TypeEquipment::Hat, 0)), "U") << "owned, not worn";
  EXPECT_EQ(Offered(Cell(TypeEquipment::Hat, 3)), "R") << "owned and worn";
}

TEST_F(Shop, ThirteenItemsMakeThreePagesWithDots) {
  shop_->ActiveContentTab(2);
  ShopTab* tab = shop_->Tab(TypeEquipment::Skin);
  ASSERT_EQ(tab->pages.size(), 3u);
  EXPECT_EQ(tab->itemSkins.size(), 13u);
  EXPECT_EQ(tab->pages[2]->GetTransform()->GetChild(0)->ChildCount(), 1) << "the last page holds one cell";
  // Page names count from 1, item names from 0, so the thirteenth item is Item_12.
  EXPECT_EQ(tab->pages[0]->Name(), "Page_1");
  EXPECT_EQ(tab->itemSkins[12]->GetObject()->Name(), "Item_12");
  int dots = 0;
  // The list may hold more dots than there are pages, so only the active ones are counted.
  for (const auto& dot : shop_->listObjTabBottom) dots += dot->GetObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(dots, 3);
  tab->ChangeTab(2);
  EXPECT_EQ(tab->currentIndex, 2);
}

TEST_F(Shop, BuyingWithExactCoinsEquipsAndRemoveAndUseSwitch) {
  shop_->listTabsTop[1]->btnTab->Press();
  ASSERT_EQ(shop_->CurrentTab(), 1);
  // Hat 0 costs 100: 99 must change nothing, and exactly 100 must buy it and leave 0.
  data_->SetGold(99);
  Cell(TypeEquipment::Hat, 0)->listBtnBehavior[1]->Press();
  EXPECT_FALSE(data_->GetUnlockSkin(TypeEquipment::Hat, 0)) << "one coin short";
  EXPECT_EQ(data_->GetGold(), 99);
  EXPECT_TRUE(shop_->objNotEnoughtGold->ActiveSelf());
  // There is one notice for the shop, and it is moved under the cell that was pressed.
  EXPECT_EQ(shop_->objNotEnoughtGold->Parent(), Cell(TypeEquipment::Hat, 0)->GetObject());

  data_->SetGold(100);
  Cell(TypeEquipment::Hat, 0)->listBtnBehavior[1]->Press();
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Hat, 0));
  EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::Hat), 0);
  EXPECT_EQ(data_->GetGold(), 0);
  ASSERT_EQ(gold_.size(), 1u);
  // Spending is reported as a negative amount, tagged with the kind of item.
  EXPECT_EQ(gold_[0], (Paid{-100, "shop_skin_Hat"}));
  EXPECT_EQ(Offered(Cell(TypeEquipment::Hat, 0)), "R");

  // Taking the hat off stores -1 for nothing worn but keeps it owned, so the cell offers to put it
  // on again and not to buy it.
  Cell(TypeEquipment::Hat, 0)->listBtnBehavior[3]->Press();
  EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::Hat), -1);
  EXPECT_EQ(Offered(Cell(TypeEquipment::Hat, 0)), "U");
  Cell(TypeEquipment::Hat, 0)->listBtnBehavior[4]->Press();
  EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::Hat), 0);
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Hat, 0));
}

TEST_F(Shop, TheThirdVideoUnlocksAVideoItem) {
  // This pointer is used through all three reports, so the cell has to survive the refresh after
  // each one.
  ItemSkinShop* cell = Cell(TypeEquipment::Hat, 3);
  cell->OnRewardedVideo(1);
  cell->OnRewardedVideo(1);
  EXPECT_EQ(TextOf(Cell(TypeEquipment::Hat, 3)->txtVideo), "2/3");
  EXPECT_FALSE(data_->GetUnlockSkin(TypeEquipment::Hat, 3));
  cell->OnRewardedVideo(1);
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Hat, 3));
  EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::Hat), 3);
  EXPECT_EQ(Offered(cell), "R");
}

TEST_F(Shop, TheWheelButtonOpensTheWheel) {
  shop_->ActiveContentTab(1);
  Cell(TypeEquipment::Hat, 1)->listBtnBehavior[0]->Press();
  EXPECT_FALSE(shop_->IsShow());
  EXPECT_TRUE(ui_->luckeyWheel->IsShow());
}

TEST(ShopCatalogue, OffersEveryWearableAndKeepsWheelItemsOnTheWheel) {
  const DataTextureSkin& wearables = DefaultSkinCatalogue();
  const DataShopSkin& shop = DefaultShopSkin();
  EXPECT_EQ(shop.GetDataShop(TypeEquipment::Skin).size(), wearables.skinIcons.size());
  EXPECT_EQ(shop.GetDataShop(TypeEquipment::Hat).size(), wearables.Hats.size());
  EXPECT_EQ(shop.GetDataShop(TypeEquipment::Mask).size(), wearables.masks.size());
  EXPECT_EQ(shop.GetDataShop(TypeEquipment::Pet).size(), wearables.pets.size());
  for (const DataRewardLuckyWheel& slot : DefaultLuckyWheel().ListDataRewrds) {
    // Whatever is neither hat nor skin falls through to Pet, coins included. That is harmless only
    // because coin slots are skipped before the kind is used; another gift without an item would
    // need a skip as well.
    const TypeEquipment kind = slot.Type == TypeGift::HAT    ? TypeEquipment::Hat
                               : slot.Type == TypeGift::SKIN ? TypeEquipment::Skin
                                                             : TypeEquipment::Pet;
    if (slot.Type == TypeGift::GOLD) continue;
    const DataShop* offer = shop.Find(kind, slot.IdType);
    ASSERT_NE(offer, nullptr);
    // Compared for equality and not as a flag test, so a wheel item that could also be bought
    // would fail.
    EXPECT_EQ(offer->typeUnlock, kSpin) << "wheel items are only won on the wheel";
  }
}

}  // namespace
}  // namespace game::test
