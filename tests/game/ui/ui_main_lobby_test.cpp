// The lobby: day label and key slots, the 10-minute gift clock, what the gift grants, and the
// rewarded-video request behind the gift button.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "content/ui/icon_catalogue.h"
#include "data/data_texture.h"
#include "data/date_time.h"
#include "eng/core/time.h"
#include "eng/platform/reachability.h"
#include "eng/ui/ui_image.h"
#include "ui/key_slots.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_setting.h"
#include "ui/ui_top.h"
#include "ui/ui_upgrade.h"
#include "ui/waiting_canvas.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

using std::chrono::seconds;

// Starts each test with the whole UI root built and the lobby at hand. Tests put player data or
// hooks in place first, then show the lobby or call its reward method, and read the outcome from
// its buttons, the reward popup, the store and the fixture's gold_ and calls_ records. GiftVideo
// builds on this to reach the same reward through the gift button and the advert services.
class Lobby : public UiFixture {
 protected:
  // The base SetUp has to come first: it installs the UI systems, the player data and the hooks
  // before BuildUi creates the screens and runs a frame.
  void SetUp() override {
    UiFixture::SetUp();
    ui_ = BuildUi();
    lobby_ = ui_->uiMainLobby.Get();
  }
  // Gives a past moment in the text form the store keeps, so Ago(599) is one second short of the
  // ten minutes.
  std::string Ago(int s) { return FormatDateTime(eng::WallClock::Now() - seconds(s)); }

  UiController* ui_ = nullptr;
  UiMainLobby* lobby_ = nullptr;
};

TEST_F(Lobby, ShowsTheDayAndEveryButtonLeadsToItsScreen) {
  GameFlowHooks::Current().displayLevel = [] { return 12; };
  lobby_->Show(true, true);
  EXPECT_EQ(TextOf(lobby_->txtCurentLevel), "DAY 12");
  EXPECT_TRUE(Active(lobby_->btnHide));
  struct Case {
    eng::Ref<eng::Button> button;
    UICanvas* screen;
  };
  for (const Case& c :
       {Case{lobby_->btnLuckySpin, ui_->luckeyWheel.Get()}, Case{lobby_->btnSkin, ui_->shopCharater.Get()},
        Case{lobby_->btnUpgrade, ui_->uiUpgrade.Get()}, Case{lobby_->btnSetting, ui_->uiSetting.Get()}}) {
    ASSERT_TRUE(Active(c.button));
    c.button->Press();
    EXPECT_TRUE(c.screen->IsShow()) << c.button->GetObject()->Name();
    // Closes each screen before the next button is tried, so every case starts from the lobby
    // again.
    c.screen->OnBackPressed();
  }
  // PLAY comes last because it hides the lobby. The fixture's hook only records "loadLevel", and
  // the exact comparison also shows that the four buttons before it made no recorded call.
  lobby_->BtnPlay()->Press();
  EXPECT_EQ(calls_, std::vector<std::string>{"loadLevel"});
  EXPECT_FALSE(lobby_->IsShow());
  EXPECT_FALSE(lobby_->gameObject()->ActiveSelf());
}

TEST_F(Lobby, KeySlotsFillUpToThree) {
  const eng::Sprite full = IconCatalogue().GetIconKey(true);
  const eng::Sprite empty = IconCatalogue().GetIconKey(false);
  struct Case {
    int keys;
    int full;
  };
  // Counts outside 0 to 3 are included to pin the clamping: 5 and 4 fill three slots, -2 fills
  // none.
  for (const Case c : {Case{5, 3}, Case{4, 3}, Case{3, 3}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-2, 0}}) {
    data_->SetKey(c.keys);
    // The lobby and the top bar keep separate slot lists, and each needs its own refresh after the
    // key count changes.
    lobby_->SetLayoutKey();
    ui_->uiTop->UpdateLayoutKey(false);
    for (const auto* slots : {&lobby_->listImgKeys, &ui_->uiTop->listImgKeys}) {
      ASSERT_EQ(slots->size(), 3u);
      for (int i = 0; i < 3; ++i) {
        // Slots fill from the left: with 2 keys, slots 0 and 1 are full and slot 2 is empty.
        const bool shouldBeFull = i < c.full;
        EXPECT_EQ((*slots)[static_cast<size_t>(i)]->GetSprite().texture,
                  (shouldBeFull ? full : empty).texture)
            << c.keys << " keys, slot " << i;
      }
    }
  }
}

TEST_F(Lobby, GiftClockRunsTenMinutes) {
  struct Case {
    const char* what;
    std::optional<int> storedAgo;  // nullopt: the text below
    const char* text;
    bool shown;
    bool first;
    // True where showing the lobby replaces the stored time with the present one. A player who
    // never opened a gift keeps the empty text until the reward is taken.
    bool clockRestarts;
  };
  const Case cases[] = {
      {"never opened", std::nullopt, "", true, true, false},
      {"599 s ago", 599, "", false, false, false},
      {"600 s ago", 600, "", true, false, true},
      {"an hour ago", 3600, "", true, false, true},
      {"unreadable", std::nullopt, "10/06/2026 11:50:00", true, false, true},
  };
  for (const Case& c : cases) {
    // The first row leaves this flag true, so it is cleared to keep one row from deciding the
    // next.
    lobby_->isFistOpen = false;
    const std::string stored = c.storedAgo ? Ago(*c.storedAgo) : c.text;
    data_->SetTimeLoginOpenGift(stored);
    // Hiding first makes the next Show a real opening, which is when the stored time is evaluated.
    lobby_->Show(false, true);
    lobby_->Show(true, true);
    EXPECT_EQ(Active(lobby_->btnGift), c.shown) << c.what;
    EXPECT_EQ(lobby_->isFistOpen, c.first) << c.what;
    EXPECT_EQ(data_->GetTimeLoginOpenGift(), c.clockRestarts ? NowText() : stored) << c.what;
  }
}

TEST_F(Lobby, FirstGiftGrantsAnUnownedNonWheelSkinThenHatThenCoins) {
  data_->SetUnlockSkin(TypeEquipment::Skin, 0);
  data_->SetUnlockSkin(TypeEquipment::Hat, 0);
  // Each entry is an id with a set of flag bits. Skin 0 is owned, while 1 and 4 both carry bit 2,
  // which rules a skin out even when combined with another bit; that leaves 2 and 3.
  std::vector<ShopOfferView> skins = {{0, 4}, {1, 2}, {2, 8}, {3, 12}, {4, 2 | 4}};
  std::vector<ShopOfferView> hats = {{0, 4}, {1, 2}, {5, 4}};
  // Captures the lists by reference, so they must stay alive as long as the lobby can ask for
  // offers.
  GameFlowHooks::Current().shopOffers = [&](TypeEquipment type) {
    return type == TypeEquipment::Skin  ? skins
           : type == TypeEquipment::Hat ? hats
                                        : std::vector<ShopOfferView>{};
  };
  PopupRewardEndGame* popup = ui_->popupRewardEndGame.Get();
  // Clears the stored time and reopens the lobby to bring back the first-gift state, then calls
  // the reward method directly, without an advert.
  auto firstGift = [&] {
    data_->SetTimeLoginOpenGift("");
    lobby_->Show(false, true);
    lobby_->Show(true, true);
    ASSERT_TRUE(lobby_->isFistOpen);
    // Moves the clock between opening and reward, so a time stored at the opening could not pass
    // for one stored at the reward.
    clock_.Advance(seconds(30));
    lobby_->OnRewardGift(1);
    EXPECT_FALSE(lobby_->isFistOpen);
    EXPECT_FALSE(Active(lobby_->btnGift));
    EXPECT_EQ(data_->GetTimeLoginOpenGift(), NowText()) << "the clock restarts at the reward";
  };

  firstGift();
  ASSERT_TRUE(popup->IsShow());
  EXPECT_EQ(popup->Reward().Type, TypeEquipment::Skin);
  const int skin = popup->Reward().Id;
  EXPECT_TRUE(skin == 2 || skin == 3) << "owned and wheel-only skins are never drawn, got " << skin;
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Skin, skin));
  EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::Skin), skin) << "owning it also equips it";
  EXPECT_TRUE(gold_.empty());
  popup->OnBackPressed();

  // The draw may have given either skin, so both are marked as owned. No skin is left to draw and
  // the gift has to fall through to hats, where only 5 is neither owned nor flagged with bit 2.
  data_->SetUnlockSkin(TypeEquipment::Skin, 2);
  data_->SetUnlockSkin(TypeEquipment::Skin, 3);
  firstGift();
  EXPECT_EQ(popup->Reward().Type, TypeEquipment::Hat);
  EXPECT_EQ(popup->Reward().Id, 5);
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Hat, 5));
  popup->OnBackPressed();

  // The previous gift unlocked hat 5, so both lists are used up and coins are the only outcome
  // left.
  const int before = data_->GetGold();
  firstGift();
  EXPECT_FALSE(popup->IsShow());
  ASSERT_EQ(gold_.size(), 1u);
  EXPECT_EQ(gold_[0].tag, "gift_box");
  EXPECT_GE(gold_[0].amount, 200);
  EXPECT_LE(gold_[0].amount, 999);
  EXPECT_EQ(data_->GetGold(), before + gold_[0].amount);
}

TEST_F(Lobby, LaterGiftsAreMostlyCoins) {
  GameFlowHooks::Current().shopOffers = [](TypeEquipment) { return std::vector<ShopOfferView>{{7, 4}}; };
  int items = 0;
  for (int i = 0; i < 400; ++i) {
    // Selects the later-gift rule on every round, whatever the previous call left in the flag.
    lobby_->isFistOpen = false;
    lobby_->OnRewardGift(1);
    // A shown popup marks an item. It is closed so the next round starts hidden, and both unlocks
    // are set back to 0, since otherwise the two items on offer would soon run out and the count
    // would stop growing.
    if (ui_->popupRewardEndGame->IsShow()) {
      ++items;
      ui_->popupRewardEndGame->OnBackPressed();
      (void)eng::Preferences::Store().SetInt(PlayerDataManager::UnlockKey(TypeEquipment::Skin, 7), 0);
      (void)eng::Preferences::Store().SetInt(PlayerDataManager::UnlockKey(TypeEquipment::Hat, 7), 0);
    }
  }
  // One in five of 400 is 80, with a standard deviation of about 8, so limits of 40 and 130 leave
  // at least five deviations on either side for the random draw.
  EXPECT_GT(items, 40) << "about one gift in five is an item";
  EXPECT_LT(items, 130);
}

class GiftVideo : public Lobby {
 protected:
  // Goes through the button, so the advert request runs before any reward. The assertion returns
  // before the press if the button is not active.
  void ClickGift() {
    lobby_->Show(true, true);
    ASSERT_TRUE(Active(lobby_->btnGift));
    lobby_->btnGift->Press();
  }
  bool Waiting() { return WaitingCanvas::Instance()->isShow; }
  // Reports the text only while the dialog is open, so a message left from an earlier opening is
  // not mistaken for a current one.
  std::string Dialog() {
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    return dialog->isShow ? TextOf(dialog->text) : "";
  }
};

TEST_F(GiftVideo, NoInternetShowsTheDialogAtOnce) {
  StartGameService();
  StartAds();
  // Drops the events sent while the services started, because the list below is compared exactly
  // and in order.
  ClearEvents();
  eng::Reachability::SetSimulatedOffline(true);
  ClickGift();
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Dialog(), "No Internet!");
  const auto events = EventNames();
  EXPECT_EQ(events,
            (std::vector<std::string>{"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}));
  EXPECT_TRUE(Active(lobby_->btnGift)) << "no reward: the gift stays";
}

TEST_F(GiftVideo, NoVideoForTwoSecondsShowsNoVideo) {
  // Starts the services again with a fill rate of 0 in place of the fixture's 1, before StartAds,
  // so no advert can be filled.
  StartServices(Settings(0.0f));
  StartGameService();
  StartAds();
  ClearEvents();
  ClickGift();
  EXPECT_TRUE(Waiting());
  // The two waits bracket the limit: 1.9 s is still inside the two seconds, and 0.2 s more makes
  // 2.1 s.
  Frames(1.9f);
  EXPECT_TRUE(Waiting()) << "still asking";
  EXPECT_EQ(Dialog(), "");
  Frames(0.2f);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Dialog(), "No Video!");
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"Monetize_no_reward", "Monetize_no_reward_no_interstitial"}));
  EXPECT_TRUE(gold_.empty());
}

TEST_F(GiftVideo, AWatchedVideoPaysTheGift) {
  StartAds();
  ClickGift();
  EXPECT_FALSE(Waiting()) << "a video is showing: the overlay goes";
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(gold_.empty()) << "nothing before the video ends";
  Advance(6.0f);
  EXPECT_TRUE(gold_.empty()) << "the first gift is a skin of the shop";
  EXPECT_TRUE(ui_->popupRewardEndGame->IsShow());
  EXPECT_EQ(ui_->popupRewardEndGame->Reward().Type, TypeEquipment::Skin);
  EXPECT_FALSE(Active(lobby_->btnGift));
}

}  // namespace
}  // namespace game::test
