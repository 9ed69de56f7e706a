// The settings popup (switches, persistence, pause), the no-internet watchdog, and the day's key of
// a won level.
#include <gtest/gtest.h>

#include "eng/core/time.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "ui/popup_no_internet.h"
#include "ui/ui_setting.h"
#include "ui/ui_top.h"
#include "ui/ui_win.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Drives the built UI by pressing buttons and running frames, then reads back labels, stored
// settings and the global time scale. SetUp runs the base fixture before BuildUi and keeps plain
// pointers into that UI for the tests. Hooks and the time scale are shared state: a test replaces
// a hook before the action that calls it, and the one that stops time sets the scale back to 1.
class Settings : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ui_ = BuildUi();
    setting_ = ui_->uiSetting.Get();
  }
  UiController* ui_ = nullptr;
  UISetting* setting_ = nullptr;
};

TEST_F(Settings, SwitchesFlipTheirLabelAndSurviveARestart) {
  ui_->OpenSetting();
  EXPECT_EQ(TextOf(setting_->txtMusic), "ON");
  EXPECT_EQ(TextOf(setting_->txtSound), "ON");
  setting_->btnMusic->Press();
  EXPECT_EQ(TextOf(setting_->txtMusic), "OFF");
  EXPECT_FALSE(data_->GetMusicSetting());
  setting_->btnMusic->Press();
  EXPECT_EQ(TextOf(setting_->txtMusic), "ON");
  // Music was pressed twice and sound once, so the two stored values differ and a mix-up between
  // them would show after the restart.
  setting_->btnSound->Press();
  EXPECT_FALSE(data_->GetSoundSetting());

  // The new world needs its systems, then the player data, then the UI. From here on only `again`
  // is used, since `ui_` and `setting_` point into the UI built before the restart.
  Restart();
  InstallUiSystems(*world_);
  data_ = eng::CreateObject("PlayerData")->AddComponent<PlayerDataManager>();
  UiController* again = BuildUi();
  EXPECT_FALSE(data_->GetSoundSetting());
  EXPECT_TRUE(data_->GetMusicSetting());
  again->OpenSetting();
  EXPECT_EQ(TextOf(again->uiSetting->txtSound), "OFF");
  EXPECT_EQ(TextOf(again->uiSetting->txtMusic), "ON");
}

TEST_F(Settings, OneTapOnTheGearOpensTheSettingsWithOneClick) {
  int clicks = 0;
  GameFlowHooks::Current().playSoundButton = [&clicks] { ++clicks; };
  ASSERT_TRUE(ui_->uiTop);
  ui_->uiTop->btnSetting->Press();
  EXPECT_TRUE(setting_->IsShow());
  // A count of 2 would mean that both the button and the opening of the popup play the sound.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Settings, TheWatchdogFreezesTheGameWhileOffline) {
  PopupNoInternet* watchdog = ui_->popupNoInternet.Get();
  bool online = true;
  watchdog->isOnline = [&online] { return online; };
  Frames(0.1f);
  EXPECT_FALSE(watchdog->Blocking());
  online = false;
  Frames(9.5f);
  EXPECT_FALSE(watchdog->Blocking()) << "online checks are 10 s apart";
  Frames(1.0f);
  EXPECT_TRUE(watchdog->Blocking());
  EXPECT_TRUE(watchdog->panel->ActiveSelf());
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
  online = true;
  // The time scale is 0 here, so the recheck must not wait on scaled time, or the game would stay
  // frozen.
  Frames(1.1f);
  EXPECT_FALSE(watchdog->Blocking()) << "back within a second";
  EXPECT_FALSE(watchdog->panel->ActiveSelf());
  EXPECT_EQ(eng::Time::TimeScale(), 1.0f);

  eng::Time::SetTimeScale(0.0f);  // another pause (an advert, the settings)
  Frames(10.5f);
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f) << "an online check leaves other pauses alone";
  eng::Time::SetTimeScale(1.0f);
}

TEST_F(Settings, AWonLevelGivesOneKeyADay) {
  bool collected = false;
  GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.collectLevelKey = [&collected] {
    if (collected) return false;
    collected = true;
    return true;
  };
  std::vector<int> keyCalls;
  hooks.addKey = [&](int amount, std::string_view tag) {
    keyCalls.push_back(amount);
    EXPECT_EQ(tag, "end_game");
    Profile(data_.Get()).AddKey(amount, tag);
  };
  ui_->OpenUiWin(100);
  // The hook passes the key on to the profile, so this reads the stored total and not just the
  // call.
  EXPECT_EQ(data_->GetKey(), 1);
  EXPECT_TRUE(ui_->uiWin->imgKeyFly->GetObject()->ActiveSelf()) << "the key flies to the top bar";
  Frames(1.5f);
  EXPECT_FALSE(ui_->uiWin->imgKeyFly->GetObject()->ActiveSelf());
  ui_->uiWin->Show(false, true);
  ui_->OpenUiWin(100);
  EXPECT_EQ(keyCalls, std::vector<int>{1}) << "the record's flag guards the day";
}

}  // namespace
}  // namespace game::test
