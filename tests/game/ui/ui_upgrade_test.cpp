// The upgrade panel: prices and levels, coins or a video, and what the levels do to speed and to the
// win reward.
#include <gtest/gtest.h>

#include "eng/ui/button.h"
#include "flow/game_manager.h"
#include "ui/ui_upgrade.h"
#include "ui/ui_upgrade_item.h"
#include "ui/ui_win.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Exercises the upgrade panel together with the stats it raises, and checks both what the labels
// show and what the purchases do. GameManager::Stats() outlives a single test, so SetUp clears it
// before the UI is built and TearDown clears it again, which keeps bought levels from reaching
// other tests. Tests set the gold first, open the panel, run a few frames and only then read or
// press its buttons.
class Upgrades : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameManager::Stats() = Stats();
    ui_ = BuildUi();
    panel_ = ui_->uiUpgrade.Get();
  }
  void TearDown() override {
    GameManager::Stats() = Stats();
    UiFixture::TearDown();
  }
  // Speed is entry 0 of the panel's items; any other type gives entry 1.
  UIUpgradeItem* Item(Stats::Type type) { return panel_->items[type == Stats::Type::Speed ? 0 : 1].Get(); }

  UiController* ui_ = nullptr;
  UIUpgrade* panel_ = nullptr;
};

TEST_F(Upgrades, ANewPlayerPaysFiftyAndNeedsAVideoWithLess) {
  // One coin short of the first price, so the video button has to take the place of the buy
  // button.
  data_->SetGold(49);
  ui_->OpenUpgrade();
  Frames(0.1f);
  for (Stats::Type type : {Stats::Type::Speed, Stats::Type::Money}) {
    EXPECT_EQ(TextOf(Item(type)->txtLevel), "Lvl 1");
    EXPECT_EQ(TextOf(Item(type)->txtPrice), "50");
    EXPECT_FALSE(Active(Item(type)->btnAction));
    EXPECT_TRUE(Active(Item(type)->btnWatchVideo));
  }
}

TEST_F(Upgrades, CoinsRaiseTheLevelAndThePriceWithoutCap) {
  data_->SetGold(1000);
  ui_->OpenUpgrade();
  Frames(0.1f);
  // The price grows by 50 a level: these four add up to 500 and leave 500 of the 1000 coins. The
  // label counts from 1, so stored level 4 reads "Lvl 5".
  const int prices[] = {50, 100, 150, 200};
  for (int price : prices) {
    ASSERT_TRUE(Active(Item(Stats::Type::Money)->btnAction));
    EXPECT_EQ(TextOf(Item(Stats::Type::Money)->txtPrice), std::to_string(price));
    Item(Stats::Type::Money)->btnAction->Press();
    EXPECT_EQ(gold_.back(), (Paid{-price, "video_reward_upgrade_Money"}));
  }
  EXPECT_EQ(data_->GetGold(), 500);
  EXPECT_EQ(GameManager::Stats().GetUpgradeLevel(Stats::Type::Money), 4);
  EXPECT_EQ(TextOf(Item(Stats::Type::Money)->txtLevel), "Lvl 5");
  EXPECT_EQ(TextOf(Item(Stats::Type::Speed)->txtPrice), "50") << "each stat has its own track";
  // Money at level n gives +n % on the win reward, rounded up to a whole coin.
  struct Case {
    int level, reward, paid;
  };
  UiWin* win = ui_->uiWin.Get();
  // 1 % on 37 is 37.37 and pays 38; 3 % on 150 is 154.5 and pays 155. Cases that come out whole,
  // such as 7 % on 100, must stay at 107: a tiny floating-point excess before rounding up would
  // pay 108.
  for (const Case c : {Case{0, 37, 37}, Case{1, 37, 38}, Case{3, 150, 155}, Case{7, 100, 107},
                       Case{14, 150, 171}, Case{28, 250, 320}, Case{10, 1230, 1353}, Case{50, 333, 500}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", reward " << c.reward);
    GameManager::Stats() = Stats();
    for (int i = 0; i < c.level; ++i) GameManager::Stats().Upgrade(Stats::Type::Money);
    win->CalculateGold(c.reward);
    EXPECT_EQ(win->Gold(), c.paid);
  }
  GameManager::Stats() = Stats();
  for (int i = 0; i < 10; ++i) GameManager::Stats().Upgrade(Stats::Type::Speed);
  EXPECT_FLOAT_EQ(GameManager::Stats().GetValue(Stats::Type::Speed), 0.2f) << "world units per second added";
}

TEST_F(Upgrades, AVideoUpgradesOnlyWhileThePanelIsOpen) {
  StartAds();
  data_->SetGold(0);
  ui_->OpenUpgrade();
  Frames(0.1f);
  // This first video proves that 6 seconds are enough for the reward; without it, the unchanged
  // level after closing the panel would prove nothing.
  Item(Stats::Type::Speed)->btnWatchVideo->Press();
  Advance(6.0f);
  EXPECT_EQ(GameManager::Stats().GetUpgradeLevel(Stats::Type::Speed), 1);
  Item(Stats::Type::Speed)->btnWatchVideo->Press();
  panel_->OnBackPressed();
  Advance(6.0f);
  EXPECT_EQ(GameManager::Stats().GetUpgradeLevel(Stats::Type::Speed), 1) << "closed before the reward";
}

}  // namespace
}  // namespace game::test
