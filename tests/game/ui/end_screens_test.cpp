// The win and lose screens, the multiplier bar and the item reward popup.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"
#include "flow/remote_config.h"
#include "ui/force_bar.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_rate_game.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_lose.h"
#include "ui/ui_win.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Drives the end screens by setting GameFlowHooks, opening a screen through the UiController and
// pressing its buttons, then reads the outcome from two records: gold_ for payments with their
// source, and calls_ for flow steps such as loadLobby, in order. Hooks are set before a screen
// opens, since the win screen keeps the day it saw at that moment. SetUp stores showRate as 1 so
// that the rating popup stays away, and the rating test puts it back to 0. Time moves only when a
// test runs frames, so a test can act between two refreshes of a label.
class EndScreens : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ui_ = BuildUi();
    win_ = ui_->uiWin.Get();
    lose_ = ui_->uiLose.Get();
    (void)eng::Preferences::Store().SetInt("showRate", 1);
  }
  // Money is a fraction added to the gold, so 0.05 means 5% more. Both hooks capture by value and
  // stay valid after this call returns.
  void OpenWinOnDay(int day, int gold, float money = 0.0f) {
    GameFlowHooks::Current().displayLevel = [day] { return day; };
    GameFlowHooks::Current().moneyStatValue = [money] { return money; };
    ui_->OpenUiWin(gold);
  }
  static bool ChildActive(const eng::Ref<eng::Button>& button, size_t i) {
    return button->gameObject()->Children()[i]->ActiveSelf();
  }

  UiController* ui_ = nullptr;
  UiWin* win_ = nullptr;
  UiLose* lose_ = nullptr;
};

// The bar is 900 wide with five cells, so each covers 180: 179.9 is still cell 0, 180 starts cell
// 1, and 450 / 180 = 2.5 falls in cell 2. The far edge would give 900 / 180 = 5 and is held to
// cell 4.
TEST(ForceBarCells, HandleOutsideTheBarReadsTheNearestEndCell) {
  ForceBar bar;
  bar.MinPosition = 0;
  bar.MaxPosition = 900;
  struct Case {
    float x;
    int index;
  };
  const Case cases[] = {{-50, 0},
                        {0, 0},
                        {179.9f, 0},
                        {180, 1},
                        {450, 2},
                        {719, 3},
                        {720, 4},
                        {899, 4},
                        {900, 4},
                        {2000, 4},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 4}};
  // NaN and infinity are among the rows because converting either to int is undefined in C++, so
  // CellIndex has to settle them before it makes an index.
  for (const Case& c : cases) EXPECT_EQ(bar.CellIndex(c.x), c.index) << "x = " << c.x;
  EXPECT_EQ(bar.values, (std::array<int, 5>{2, 4, 6, 4, 2}));
  // Both ends are now 0, so the cell width is 0 and a plain division by it would give no usable
  // index.
  bar.MaxPosition = 0;
  EXPECT_EQ(bar.CellIndex(100), 0) << "an empty bar reads its first cell";
}

TEST_F(EndScreens, MultiplierReadsTheHandle) {
  OpenWinOnDay(5, 100);
  ForceBar* bar = win_->forceBar.Get();
  // The handle is stopped so that it stays where the test puts it when a frame runs.
  bar->StopRunning();
  for (const auto& [x, value] :
       {std::pair{90.0f, 2}, {270.0f, 4}, {450.0f, 6}, {630.0f, 4}, {900.0f, 2}, {-30.0f, 2}}) {
    bar->handle->SetAnchoredPositionX(x);
    EXPECT_EQ(bar->GetValue(), value) << "x = " << x;
    // GetValue follows the handle at once, but the label changes only when a frame runs. At 450
    // the multiplier is 6, so 100 gold reads +600.
    world_->Frame(1.0f / 60.0f);
    EXPECT_EQ(TextOf(win_->txtCoinBonus), "+" + std::to_string(value * 100)) << "refreshed every frame";
  }
}

// The handle moves on between the label's refresh and the tap: the player is paid what the label
// showed, and the label keeps showing it.
TEST_F(EndScreens, TheMultiplierShownWhenTappedIsTheOnePaid) {
  OpenWinOnDay(2, 100);
  ForceBar* bar = win_->forceBar.Get();
  bar->StopRunning();
  bar->handle->SetAnchoredPositionX(450.0f);
  world_->Frame(1.0f / 60.0f);
  ASSERT_EQ(TextOf(win_->txtCoinBonus), "+600");
  // No frame runs between this move and the press, so the label still says +600 while the handle
  // is already on the x2 cell, which would pay 200.
  bar->handle->SetAnchoredPositionX(90.0f);
  win_->btnX3Coin->Press();
  ASSERT_EQ(gold_.size(), 1u);
  EXPECT_EQ(gold_[0], (Paid{600, "video_reward_end_game"}));
  world_->Frame(1.0f / 60.0f);
  EXPECT_EQ(TextOf(win_->txtCoinBonus), "+600");
}

TEST_F(EndScreens, WinGoldAddsTheMoneyUpgradeRoundedUp) {
  // 150 plus 5% is 157.5, which rounds up to 158.
  OpenWinOnDay(5, 150, 0.05f);
  EXPECT_EQ(win_->Gold(), 158);
  EXPECT_EQ(TextOf(win_->txtCoin), "COLLECT 158");
  OpenWinOnDay(5, 100, 0.0f);
  EXPECT_EQ(win_->Gold(), 100);
}

TEST_F(EndScreens, FirstTwoDaysMultiplyForFreeWithoutACollectButton) {
  OpenWinOnDay(2, 100);
  EXPECT_FALSE(win_->isShowAd);
  EXPECT_FALSE(ChildActive(win_->btnX3Coin, 0)) << "no video badge";
  EXPECT_TRUE(ChildActive(win_->btnX3Coin, 1)) << "free badge";
  EXPECT_FALSE(Active(win_->btnCollectGold));
  world_->Frame(1.0f / 60.0f);  // the label shows the handle's value
  // Read with no frame between here and the press, so the running handle cannot leave the value
  // the label shows.
  const int multiplier = win_->forceBar->GetValue();
  win_->btnX3Coin->Press();
  ASSERT_EQ(gold_.size(), 1u);
  EXPECT_EQ(gold_[0], (Paid{100 * multiplier, "video_reward_end_game"}));
  EXPECT_FALSE(Active(win_->btnX3Coin));
  // Neither a second press nor a second video callback may add a payment once the first has gone
  // through.
  win_->btnX3Coin->Press();
  win_->OnRewardVideo(1);
  EXPECT_EQ(gold_.size(), 1u) << "paid once";
  Frames(0.6f);
  EXPECT_EQ(calls_, std::vector<std::string>{"loadLobby"}) << "back to the lobby without an interstitial";
  EXPECT_FALSE(win_->IsShow());

  win_->OnRewardVideo(0);
  EXPECT_EQ(gold_.size(), 1u) << "a late zero reward after closing is dropped";
}

TEST_F(EndScreens, CollectUsesTheDayShownWhenTheScreenOpened) {
  // Every 10th day (the remote default) the plain collect still plays a video and pays the
  // multiplied reward. The record moves on to the next day right after the win, before the
  // player collects, so the day is the one read when the screen opened.
  struct Case {
    int shownDay;
    bool video;
  };
  // Days 20 and 10 divide by 10 and force the video; 21 and 9 sit right beside them and do not.
  for (const Case c : {Case{20, true}, Case{21, false}, Case{10, true}, Case{9, false}}) {
    gold_.clear();
    calls_.clear();
    OpenWinOnDay(c.shownDay, 150);
    // Moves the record on while the screen is open. If the day were read at the press, day 9 would
    // count as 10 and play a video, and day 20 would count as 21 and skip it.
    GameFlowHooks::Current().displayLevel = [c] { return c.shownDay + 1; };
    ASSERT_FALSE(win_->btnCollectGold->IsInteractable());
    Frames(win_->collectDelay + 0.1f);
    ASSERT_TRUE(win_->btnCollectGold->IsInteractable()) << "usable once the screen is up";
    win_->btnCollectGold->Press();
    ASSERT_EQ(gold_.size(), 1u) << c.shownDay;
    if (c.video) {
      // The bar is still running, but no frame has passed since the press, so GetValue gives the
      // multiplier that was paid.
      EXPECT_EQ(gold_[0], (Paid{150 * win_->forceBar->GetValue(), "video_reward_end_game"})) << c.shownDay;
    } else {
      EXPECT_EQ(gold_[0], (Paid{150, "end_game"})) << c.shownDay;
    }
    Frames(0.6f);
    // A collect that already played a video goes straight to the lobby; a plain one shows an
    // interstitial first.
    const std::vector<std::string> lobby = c.video
                                               ? std::vector<std::string>{"loadLobby"}
                                               : std::vector<std::string>{"inter:end_game_win", "loadLobby"};
    EXPECT_EQ(calls_, lobby) << c.shownDay;
  }
}

TEST_F(EndScreens, ForcedVideoSwitchedOffRemotely) {
  // The file has to be in place before the fetch below, which reads its values from the data
  // folder.
  std::ofstream(dir_.Path() / "remote_config.json") << R"({"config_lvl_show_video_end_game": 0})";
  TamberRemoteConfig::RemoteConfigInit();
  bool fetched = false;
  TamberRemoteConfig::FetchData([&] { fetched = true; });
  // The fetch finishes during later frames, so the screen opens only after both the callback and
  // InitSuccess have reported.
  ASSERT_TRUE(FramesUntil([&] { return fetched && TamberRemoteConfig::InitSuccess(); }));
  // Day 20 would force the video under the default of 10, so a plain 150 shows that the fetched 0
  // took effect.
  OpenWinOnDay(20, 150);
  Frames(win_->collectDelay + 0.1f);
  win_->btnCollectGold->Press();
  EXPECT_EQ(gold_, (std::vector<Paid>{{150, "end_game"}})) << "0 never forces the video";
}

TEST_F(EndScreens, RatingIsOfferedOnceFromDayFour) {
  (void)eng::Preferences::Store().SetInt("showRate", 0);
  OpenWinOnDay(3, 100);
  Frames(0.6f);
  EXPECT_FALSE(PopupRateGame::Instance()->isShow);
  win_->OnBackPressed();
  OpenWinOnDay(4, 100);
  // 0.4 s and then 0.2 s more bracket the half-second delay.
  Frames(0.4f);
  EXPECT_FALSE(PopupRateGame::Instance()->isShow) << "half a second after the screen opens";
  Frames(0.2f);
  EXPECT_TRUE(PopupRateGame::Instance()->isShow);
  // The popup stores the flag itself when it appears, which is what keeps it from being offered
  // again.
  EXPECT_EQ(eng::Preferences::Store().GetInt("showRate", 0), 1);
}

TEST_F(EndScreens, LoseCountdownRetryAndRevive) {
  GameFlowHooks::Current().isRevivable = [] { return true; };
  ui_->OpenUiLose();
  EXPECT_EQ(TextOf(lose_->txtSkipLevel), "REVIVE");
  EXPECT_FALSE(lose_->btnRetry->IsInteractable());
  // Times add up from the opening: at 3.3 s retry is still fading in, at 3.6 s it can be pressed,
  // and at 10.1 s the countdown is full and the skip button is gone.
  Frames(3.3f);
  EXPECT_FALSE(lose_->btnRetry->IsInteractable()) << "fading in";
  Frames(0.3f);
  EXPECT_TRUE(lose_->btnRetry->IsInteractable());
  EXPECT_NEAR(lose_->txtRetry->Alpha(), 0.8f, 0.01f);
  EXPECT_TRUE(Active(lose_->btnSkipLevel));
  Frames(6.5f);
  EXPECT_FALSE(Active(lose_->btnSkipLevel)) << "gone when the countdown is full";
  EXPECT_FLOAT_EQ(lose_->imgSkipLevelBg->FillAmount(), 1.0f);
  // Called directly because the button is hidden by now, so the handler itself must refuse.
  lose_->OnClickBtnRevive();
  EXPECT_FALSE(PopupDialogCanvas::Instance()->isShow) << "a full countdown ignores the press";

  lose_->btnRetry->Press();
  EXPECT_EQ(calls_, (std::vector<std::string>{"inter:end_game_lose", "loadLobby"}));
  EXPECT_FALSE(lose_->IsShow());

  GameFlowHooks::Current().isRevivable = [] { return false; };
  ui_->OpenUiLose();
  EXPECT_EQ(TextOf(lose_->txtSkipLevel), "NEXT");
  EXPECT_FLOAT_EQ(lose_->imgSkipLevelBg->FillAmount(), 0.0f) << "a new countdown";
  Frames(4.0f);
  EXPECT_TRUE(Active(lose_->btnSkipLevel)) << "the earlier countdown was killed";
}

// What the video buys is decided when it pays: a revive paid after the clock ran low is a skip.
TEST_F(EndScreens, ReviveOrSkipAfterThePaidVideo) {
  StartAds();
  struct Case {
    bool atPress, atPay;
  };
  for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << c.atPress << " then " << c.atPay);
    calls_.clear();
    bool revivable = c.atPress;
    // Captures by reference, so changing the local after the press changes what the screen sees
    // when the video pays.
    GameFlowHooks::Current().isRevivable = [&revivable] { return revivable; };
    ui_->OpenUiLose();
    lose_->btnSkipLevel->Press();
    revivable = c.atPay;
    // FastSettings makes a rewarded video last 5 s. Just after that nothing may have happened yet,
    // and the result has to arrive within the next second.
    Advance(5.1f);
    EXPECT_TRUE(calls_.empty()) << "nothing before the video has paid";
    Advance(1.0f);
    const std::vector<std::string> expected =
        c.atPay ? std::vector<std::string>{"revive"} : std::vector<std::string>{"increaseLevel", "loadLobby"};
    EXPECT_EQ(calls_, expected);
    EXPECT_FALSE(lose_->IsShow());
    Advance(2.0f);                                   // the next video loads
    GameFlowHooks::Current().isRevivable = nullptr;  // it reads a local of this loop
  }
}

TEST_F(EndScreens, RewardPopupForAnOwnedItemPaysItsCoins) {
  // The pet is already owned, so the video pays the item's 450 coins instead. Claiming also moves
  // the reward index from 3 to 4 and sets the progress back from 2 to 0.
  data_->SetUnlockSkin(TypeEquipment::Pet, 2);
  data_->SetCurrentIndexRewardEndGame(3);
  data_->SetProcessReceiveRewardEndGame(2);
  ui_->OpenPopupReward({TypeEquipment::Pet, 2, 1, 450}, TypeDialogReward::END_GAME);
  PopupRewardEndGame* popup = ui_->popupRewardEndGame.Get();
  EXPECT_TRUE(Active(popup->btnVideo));
  EXPECT_TRUE(Active(popup->btnClose));
  EXPECT_FALSE(Active(popup->btnClaim));
  EXPECT_EQ(TextOf(popup->txtCoinReplace), "+450");
  EXPECT_TRUE(popup->txtCoinReplace->gameObject()->ActiveSelf());
  popup->OnRewardedVideo(1);
  EXPECT_EQ(gold_, (std::vector<Paid>{{450, "video_reward_end_game"}}));
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 4);
  EXPECT_EQ(data_->GetProcessReceiveRewardEndGame(), 0);
  EXPECT_FALSE(popup->IsShow());

  // Hat 9 is not owned yet, so no coin amount is shown and the video unlocks the hat and equips
  // it.
  ui_->OpenPopupReward({TypeEquipment::Hat, 9, 1, 450}, TypeDialogReward::END_GAME);
  EXPECT_FALSE(popup->txtCoinReplace->gameObject()->ActiveSelf());
  popup->OnRewardedVideo(1);
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Hat, 9));
  EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::Hat), 9);
}

}  // namespace
}  // namespace game::test
