// Pauses as a phone makes them: a full-screen advert sends the app to the background and the level
// waits for it; focus loss and the back key open the pause panel in a level; in the lobby back closes
// the popup on top or asks before quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "autoplay/autoplay_input.h"
#include "data/player_data_manager.h"
#include "eng/audio/audio_system.h"
#include "eng/core/time.h"
#include "eng/input/input_system.h"
#include "eng/platform/data_folder.h"
#include "eng/platform/local_services.h"
#include "eng/platform/services.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "modes/redlight/rlgl_action.h"
#include "rlgl_session.h"
#include "ui/game_flow_hooks.h"
#include "ui/game_pause.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_quit_game.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_pause.h"
#include "ui/ui_setting.h"
#include "ui/ui_top.h"

namespace game::test {
namespace {

class Pauses : public RedLightSession {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("recess_pause_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    auto folder = eng::DataFolder::Open({dir_.string()});
    ASSERT_TRUE(folder);
    folder_.emplace(folder.Value());
    eng::LocalServiceSettings s;
    // Adverts fill every time and keep fixed lengths, so the waits in the tests can be bounded.
    s.ads.fillRate = 1;
    s.ads.initSeconds = 0.1f;
    s.ads.loadSeconds = 0.2f;
    s.ads.interstitialSeconds = 3;
    // Copies the timings set above, then turns filling off, so no app-open advert covers the game.
    s.appOpen = s.ads;
    s.appOpen.noFill = true;
    services_.emplace(*folder_, s);
    // Has to come before the session starts, so the game finds these services from its first
    // frame.
    services_->Install();
    RedLightSession::SetUp();
  }
  void TearDown() override {
    RedLightSession::TearDown();
    services_.reset();
    // Clears the global registration, so a later test cannot reach the services just destroyed.
    eng::Services::Install({});
    std::filesystem::remove_all(dir_);
  }

  eng::ScriptedInput& Script() { return eng::InputSystem::Get()->UseScripted(); }
  GamePause& Pause() { return *GamePause::Instance(); }
  // Counts down and needs a running level, as it reads through the level manager's instance.
  float Clock() { return RLGLManager::Instance()->Action()->GameCountDownTime(); }
  /// In the lobby: lets the splash screen and the first advert run out (the play button shows).
  void LetTheLobbyShow() {
    UiController* ui = UiController::Instance();
    // Tappable, not merely present: the wait ends when the button can really take a tap. A failed
    // assertion leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(
        FramesUntil([&] { return autoplay::AutoplayInput::Tappable(ui->uiMainLobby->BtnPlay()); }, 10.0f));
  }
  /// Lets the adverts the game asked for by itself (the start of a level) run out.
  void LetAdvertsEnd() {
    ASSERT_TRUE(FramesUntil([&] { return !services_->AppCovered(); }, 8.0f));
  }
  /// Plays a stand-in interstitial to its end and returns what the level looked like meanwhile.
  void ShowInterstitial() {
    // Comes back as soon as the advert is shown and returns nothing; the caller steps the world
    // through its 3 s.
    eng::LocalAdMediation& ads = services_->Ads();
    if (!ads.IsInitialized()) {
      ads.Initialize("key", "user", [] {});
      // Twice the 0.1 s that starting up takes. This is skipped when the game has already
      // initialized the adverts.
      world_->Advance(0.2f, kFrame);
    }
    ads.Load(eng::AdUnitKind::Interstitial, "unit");
    ASSERT_TRUE(FramesUntil([&] { return ads.IsReady(eng::AdUnitKind::Interstitial, "unit"); }, 1.0f));
    ads.Show(eng::AdUnitKind::Interstitial, "unit", "inter_start_game");
  }

  std::filesystem::path dir_;
  std::optional<eng::DataFolder> folder_;
  std::optional<eng::LocalServices> services_;
  autoplay::AutoplayInput hands_;
};

TEST_F(Pauses, AnAdvertOverALevelHoldsItsClockAndSoundUntilItClosesThenPlayGoesOn) {
  LetTheLobbyShow();
  Play();
  LetAdvertsEnd();
  world_->Advance(0.5f, kFrame);
  ShowInterstitial();
  ASSERT_TRUE(services_->AppCovered());
  const float clock = Clock();
  // Ends 2 s into a 3 s advert, so the checks below see it still open; the last second fits in the
  // 2 s limit of the later wait.
  world_->Advance(2.0f, kFrame);
  EXPECT_TRUE(Pause().InBackground());
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(eng::AudioSystem::Get()->Paused());
  EXPECT_FLOAT_EQ(Clock(), clock) << "the game clock waits behind the advert";
  ASSERT_TRUE(FramesUntil([&] { return !services_->AppCovered(); }, 2.0f)) << "the advert ends";
  // One more frame lets the game react to the advert having gone.
  world_->Frame(kFrame);
  EXPECT_FALSE(Pause().IsPaused());
  EXPECT_FALSE(Pause().IsPanelOpen()) << "an advert is not a reason to stop playing";
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(eng::AudioSystem::Get()->Paused());
  world_->Advance(1.0f, kFrame);
  EXPECT_LT(Clock(), clock - 0.9f);
}

TEST_F(Pauses, TheGearPausesALevelAndTheLevelsOffersUnderTheSettingsTakeNoTap) {
  LetTheLobbyShow();
  RLGLManager* level = Play();
  LetAdvertsEnd();
  UiController* ui = UiController::Instance();
  eng::Button* offer = level->btnTime.Get();
  ASSERT_TRUE(FramesUntil([&] { return hands_.TapButton(level->btnNoThanks.Get()); }, 2.0f));
  world_->Advance(0.5f, kFrame);  // the help offers slide in
  // Kept for a tap by position later, when the offer itself can no longer be tapped as a button.
  const eng::Rect r = offer->GetObject()->GetComponent<eng::RectTransform>()->WindowRect();
  ASSERT_LE(r.x + r.width,
            ui->GetObject()->FindChild("Screens")->GetComponent<eng::Canvas>()->ScreenSize().x + 1.0f)
      << "on screen";
  ASSERT_TRUE(autoplay::AutoplayInput::Tappable(offer));
  ASSERT_TRUE(hands_.TapButton(ui->uiTop->btnSetting.Get()));
  world_->Advance(0.2f, kFrame);
  ASSERT_TRUE(ui->uiSetting->IsShow());
  const float clock = Clock();

  // A finger where the extra-time offer sits beside the panel lands on the veil, not on the offer.
  EXPECT_FALSE(autoplay::AutoplayInput::Tappable(offer));
  hands_.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  world_->Advance(1.0f, kFrame);
  // One equality proves two things: running time would lower the clock, and an accepted offer
  // would raise it.
  EXPECT_FLOAT_EQ(Clock(), clock) << "paused, and no time was added";

  ASSERT_TRUE(hands_.TapButton(ui->uiSetting->btnClose.Get()));
  world_->Advance(0.5f, kFrame);
  EXPECT_LT(Clock(), clock) << "closing the settings resumes the level";
  EXPECT_TRUE(autoplay::AutoplayInput::Tappable(offer)) << "the offer is still there to take";
}

TEST_F(Pauses, BackAndFocusLossPauseALevelAndLeavingFromThePanelCountsAsLeavingEarly) {
  LetTheLobbyShow();
  Play();
  LetAdvertsEnd();
  Script().Back();
  world_->Frame(kFrame);
  ASSERT_TRUE(Pause().IsPanelOpen());
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.0f);
  const float clock = Clock();
  world_->Advance(1.0f, kFrame);
  EXPECT_FLOAT_EQ(Clock(), clock);
  Script().Back();
  world_->Frame(kFrame);
  EXPECT_FALSE(Pause().IsPanelOpen()) << "back again resumes";
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);

  Script().Focus(false);
  world_->Frame(kFrame);
  ASSERT_TRUE(Pause().IsPanelOpen()) << "focus loss pauses a level";
  Script().Focus(true);
  world_->Frame(kFrame);
  EXPECT_TRUE(Pause().IsPanelOpen()) << "it stays paused until the player resumes";

  UiPause* panel = Pause().uiPause.Get();
  const bool sound = GameFlowHooks::Current().PlayerData()->GetSoundSetting();
  // Tries the tap again frame by frame until the panel's button takes it, for up to a second.
  ASSERT_TRUE(FramesUntil([&] { return hands_.TapButton(panel->btnSound.Get()); }, 1.0f));
  world_->Advance(0.1f, kFrame);
  EXPECT_NE(GameFlowHooks::Current().PlayerData()->GetSoundSetting(), sound);
  // The label shows the new state: if sound was on before the tap, it now reads as off.
  EXPECT_EQ(panel->txtSound->GetText(), sound ? UiPause::kSoundOff : UiPause::kSoundOn);

  // Checked before leaving, so the flag found set afterwards can only come from leaving.
  EXPECT_FALSE(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight));
  ASSERT_TRUE(hands_.TapButton(panel->btnLeave.Get()));
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 5.0f));
  EXPECT_FALSE(Pause().IsPaused());
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight)) << "left before its end";
}

TEST_F(Pauses, InTheLobbyBackClosesThePopupOnTopThenAsksBeforeQuitting) {
  LetTheLobbyShow();
  Script().Focus(false);
  world_->Frame(kFrame);
  EXPECT_FALSE(Pause().IsPaused()) << "the lobby has no pause panel";
  Script().Focus(true);
  PopupDialogCanvas::ShowMessage("No Video!");
  ASSERT_TRUE(PopupDialogCanvas::Instance()->isShow);
  Script().Back();
  world_->Frame(kFrame);
  EXPECT_FALSE(PopupDialogCanvas::Instance()->isShow) << "the popup on top goes first";
  PopupQuitGame* quit = Pause().popupQuitGame.Get();
  EXPECT_FALSE(quit->IsShow());
  Script().Back();
  world_->Frame(kFrame);
  ASSERT_TRUE(quit->IsShow()) << "nothing left to close: ask";
  Script().Back();
  world_->Frame(kFrame);
  EXPECT_FALSE(quit->IsShow()) << "back again stays";
  // Opening and closing the question with the back key must not ask the app to quit; only its
  // button does.
  EXPECT_FALSE(eng::InputSystem::Get()->QuitRequested());
  Script().Back();
  world_->Frame(kFrame);
  ASSERT_TRUE(FramesUntil([&] { return hands_.TapButton(quit->btnQuit.Get()); }, 1.0f));
  // The tap needs a few frames to reach the button's handler.
  world_->Advance(0.1f, kFrame);
  EXPECT_TRUE(eng::InputSystem::Get()->QuitRequested());
}

}  // namespace
}  // namespace game::test
