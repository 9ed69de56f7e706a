// The lucky wheel: the free-spin clock and the daily video spins on a fake wall clock, what each slot
// pays, where the wheel stops, and the milestone items of the spin counter.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "data/data_lucky_wheel.h"
#include "data/date_time.h"
#include "eng/core/transform.h"
#include "eng/ui/button.h"
#include "eng/ui/ui_image.h"
#include "ui/lucky_wheel.h"
#include "ui/popup_reward_end_game.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

using std::chrono::seconds;

// Drives the wheel panel through stored player data, button presses and simulated frames, then
// checks what was paid and which buttons are live. SetUp points the player data at a catalogue the
// fixture owns, so a test changes the payout by calling Fill before a spin. The usual path is to
// store a time or a counter, call Open so that the panel takes it in, start a turn, and run frames
// past TIME_ROTATE. Rewards are compared only after that full turn has run.
class Wheel : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    catalogue_.NumberSpinDaily = 3;
    // In each row the second number is the item id and the third the spin count that earns it.
    // With a counter of 12, Hat 1 (2 spins) and Pet 4 (10 spins) are granted, while Skin 8 (15
    // spins) is not.
    catalogue_.ListDataReceiveFrees = {
        {TypeEquipment::Hat, 1, 2, 100}, {TypeEquipment::Pet, 4, 10, 100}, {TypeEquipment::Skin, 8, 15, 100}};
    Fill({TypeGift::GOLD, 0, 100, 0});
    data_->dataLuckyWheel = &catalogue_;
    ui_ = BuildUi();
    wheel_ = static_cast<LuckyWheel*>(ui_->luckeyWheel.Get());
  }
  /// Every slot the same, so the draw does not matter.
  void Fill(DataRewardLuckyWheel slot) { catalogue_.ListDataRewrds.assign(8, slot); }
  // Closes before it opens, so a test that calls this repeatedly gets a real opening each time and
  // the panel takes in the values just stored.
  void Open() {
    wheel_->Show(false, true);
    wheel_->Show(true, true);
  }
  // Counts back from the faked clock and uses the stored text format, so Ago(1790) reads as a spin
  // made 10 seconds short of half an hour ago.
  std::string Ago(int s) { return FormatDateTime(eng::WallClock::Now() - seconds(s)); }
  static bool Pressable(const eng::Ref<eng::Button>& b) { return b && b->Interactable(); }
  // Starts the turn directly, without either button, and runs 0.2 s longer than the turn so that
  // its reward has been paid on return.
  void Spin() {
    wheel_->StartRotateWheel(true);
    Frames(LuckyWheel::TIME_ROTATE + 0.2f);
  }

  DataLuckyWheel catalogue_;
  UiController* ui_ = nullptr;
  LuckyWheel* wheel_ = nullptr;
};

TEST_F(Wheel, FirstOpeningHasAFreeSpinAndTodaysVideoSpins) {
  Open();
  EXPECT_TRUE(Pressable(wheel_->btnFreeSpin));
  EXPECT_FALSE(wheel_->objClockFreeSpin->ActiveSelf());
  EXPECT_EQ(data_->GetNumberWatchDailyVideo(), 3);
  EXPECT_EQ(TextOf(wheel_->txtNumberDaily), "3");
  EXPECT_TRUE(Pressable(wheel_->btnVideoSpin));
}

TEST_F(Wheel, FreeSpinComesBackThirtyMinutesAfterTheLastOne) {
  struct Case {
    const char* what;
    std::string stored;
    bool clock;
    const char* text;
  };
  // The wait is 1800 s. A spin 1790 s ago leaves 10 s, and one 1375 s ago leaves 425 s, shown as
  // 07M 05S. Text that cannot be read as a time counts as no wait at all.
  const Case cases[] = {
      {"29 min 50 s ago", Ago(29 * 60 + 50), true, "00M 10S"},
      {"22 min 55 s ago", Ago(22 * 60 + 55), true, "07M 05S"},
      {"31 min ago", Ago(31 * 60), false, ""},
      {"an unreadable time", "yesterday", false, ""},
  };
  for (const Case& c : cases) {
    // The flag is cleared for every case, so that only the stored time decides whether the button
    // is live.
    data_->SetFreeSpin(false);
    data_->SetTimeLoginSpinFreeWheel(c.stored);
    Open();
    EXPECT_EQ(wheel_->objClockFreeSpin->ActiveSelf(), c.clock) << c.what;
    EXPECT_EQ(Pressable(wheel_->btnFreeSpin), !c.clock) << c.what;
    if (c.clock) {
      EXPECT_EQ(TextOf(wheel_->txtClockFreeSpin), c.text) << c.what;
    }
  }
  data_->SetTimeLoginSpinFreeWheel(Ago(29 * 60 + 50));
  Open();
  // 10 s remain at opening: after 9 s the button must still be off, and after 10.5 s it must be on
  // without reopening the panel.
  Frames(9.0f);
  EXPECT_FALSE(Pressable(wheel_->btnFreeSpin));
  Frames(1.5f);
  EXPECT_TRUE(Pressable(wheel_->btnFreeSpin)) << "the clock ran out while the wheel was open";
  EXPECT_FALSE(wheel_->objClockFreeSpin->ActiveSelf());
}

TEST_F(Wheel, TheFreeSpinStartsTheClockAndCountsTowardTheMilestones) {
  Open();
  wheel_->btnFreeSpin->Press();
  EXPECT_FALSE(data_->GetFreeSpin());
  EXPECT_EQ(data_->GetTimeLoginSpinFreeWheel(), NowText());
  EXPECT_FALSE(Pressable(wheel_->btnFreeSpin));
  EXPECT_FALSE(Pressable(wheel_->btnVideoSpin)) << "no second spin while the wheel turns";
  // The counter moves at the press, before the wheel has stopped.
  EXPECT_EQ(data_->GetNumberWatchVideoSpin(), 1);
  Frames(LuckyWheel::TIME_ROTATE + 0.2f);
  EXPECT_TRUE(wheel_->objClockFreeSpin->ActiveSelf());
  EXPECT_FALSE(Pressable(wheel_->btnFreeSpin)) << "the next free spin is 30 minutes away";
  ASSERT_EQ(gold_.size(), 1u);
  EXPECT_EQ(gold_[0], (Paid{100, "lucky_wheel"}));
  EXPECT_EQ(data_->GetNumberWatchDailyVideo(), 3) << "a free spin uses no video spin";
}

TEST_F(Wheel, SlotsPayCoinsItemsOrTheirReplacement) {
  struct Case {
    const char* what;
    DataRewardLuckyWheel slot;
    bool owned;
    std::vector<Paid> paid;
    bool popup;
  };
  // A slot holds a gift type, an item id, an amount and the coins paid instead when the item is
  // already owned. The owned skin therefore pays 250, its fourth number, and the new one pays no
  // coins.
  const Case cases[] = {
      {"coins", {TypeGift::GOLD, 0, 300, 0}, false, {{300, "lucky_wheel"}}, false},
      {"a new skin", {TypeGift::SKIN, 5, 0, 250}, false, {}, true},
      {"an owned skin", {TypeGift::SKIN, 5, 0, 250}, true, {{250, "lucky_wheel"}}, false},
      {"an owned hat", {TypeGift::HAT, 2, 0, 90}, true, {{90, "lucky_wheel"}}, false},
      {"remove ads", {TypeGift::REMOVE_ADS, 0, 500, 0}, false, {}, false},
  };
  for (const Case& c : cases) {
    // Payments pile up in gold_ across cases, so it is emptied to compare one spin at a time.
    gold_.clear();
    Fill(c.slot);
    (void)eng::Preferences::Store().SetInt(PlayerDataManager::UnlockKey(TypeEquipment::Skin, 5),
                                           c.owned ? 1 : 0);
    (void)eng::Preferences::Store().SetInt(PlayerDataManager::UnlockKey(TypeEquipment::Hat, 2),
                                           c.owned ? 1 : 0);
    Open();
    Spin();
    EXPECT_EQ(gold_, c.paid) << c.what;
    EXPECT_EQ(ui_->popupRewardEndGame->IsShow(), c.popup) << c.what;
    if (c.popup) {
      EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Skin, 5)) << c.what;
      // Claiming closes the popup; left open, it would fail the next case, which expects none.
      ui_->popupRewardEndGame->btnClaim->Press();
    }
  }
}

TEST_F(Wheel, TheWheelStopsOnTheDrawnSlot) {
  Open();
  // Each turn starts from where the last one stopped, so the stop has to be right from other
  // angles than the first.
  for (int i = 0; i < 6; ++i) {
    Spin();
    const float z = wheel_->wheel->LocalEulerAngles().z;
    const float expected = 45.0f * static_cast<float>(wheel_->slotWheel);
    // Angles wrap, so the shorter way round counts: 359.8 against an expected 0 gives 359.8, and
    // then 360 - 359.8 = 0.2 degrees, which passes.
    const float diff = std::fmod(std::fabs(z - expected), 360.0f);
    EXPECT_LT(std::min(diff, 360.0f - diff), 0.5f) << "slot " << wheel_->slotWheel << " at " << z;
  }
}

TEST_F(Wheel, VideoSpinsAreRefilledEachDayAndRunOut) {
  // 25 hours back is a different calendar day whatever the time now.
  data_->SetTimeLoginSpinVideo(FormatDateTime(eng::WallClock::Now() - std::chrono::hours(25)));
  data_->SetNumberWatchDailyVideo(0);
  Open();
  EXPECT_EQ(data_->GetNumberWatchDailyVideo(), 3) << "a new day";
  for (int left = 2; left >= 0; --left) {
    // Reports a finished video directly; each one uses up a spin, leaving 2, 1 and then 0.
    wheel_->OnRewardVideo(1);
    Frames(LuckyWheel::TIME_ROTATE + 0.2f);
    EXPECT_EQ(data_->GetNumberWatchDailyVideo(), left);
  }
  EXPECT_FALSE(Pressable(wheel_->btnVideoSpin));
  wheel_->OnRewardVideo(0);
  EXPECT_FALSE(wheel_->IsSpinning()) << "an unfinished video pays nothing";
  Open();
  EXPECT_EQ(data_->GetNumberWatchDailyVideo(), 0) << "the same day: no refill";
}

TEST_F(Wheel, MilestonesAreGrantedOnceTheCounterReachesThem) {
  data_->SetNumberWatchVideoSpin(12);
  // No spin is made here: opening alone grants both milestones the counter has passed.
  Open();
  EXPECT_FLOAT_EQ(wheel_->imgBarProcessWatchVideo->FillAmount(), 1.0f);
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Hat, 1));
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Pet, 4));
  EXPECT_FALSE(data_->GetUnlockSkin(TypeEquipment::Skin, 8)) << "15 spins needed";
  EXPECT_TRUE(ui_->popupRewardEndGame->IsShow());
  EXPECT_EQ(TextOf(wheel_->txtNumberWatchVideo), "12");
}

}  // namespace
}  // namespace game::test
