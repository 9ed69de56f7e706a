// Game manager: the lobby/level/end-game flow and its timings, revive, numbers and the start-of-level advert.
#include "flow/game_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../../support/test_level.h"
#include "../services/service_fixture.h"
#include "data/player_data_manager.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_system.h"
#include "flow/base_actions.h"
#include "flow/game_ui.h"
#include "flow/level_manager.h"
#include "flow/lobby_manager.h"
#include "flow/remote_config.h"
#include "services/ad_placement.h"
#include "services/game_flow_services.h"

namespace game {
namespace {

// Records what the flow asks of the screens.
class FakeUi : public eng::Behaviour, public IGameUi {
 public:
  void Init() override { calls.push_back("Init"); }
  void OpenUiLose() override { calls.push_back("Lose"); }
  void OpenUiWin(int gold) override {
    calls.push_back("Win");
    winGold = gold;
    // Reads the day inside the call, because the flow moves on to the next day after the win
    // screen has opened: the win test sees 1 here and 2 afterwards.
    dayAtWin = GameManager::Instance()->DataLevel().DisplayLevel();
  }
  void OpenPopupChestKey(const RewardEndGame&) override { calls.push_back("Chest"); }
  void OpenLoading(bool on) override { loading = on; }
  void ActiveTutHand(bool) override {}
  void ShowLobby(bool shown) override { lobbyShown = shown; }

  std::vector<std::string> calls;
  int winGold = -1;
  int dayAtWin = -1;
  bool loading = false;
  bool lobbyShown = false;
};

using test::TestLevel;

// Runs the real GameManager over a three-scene world, with FakeUi in place of the screens. SetUp
// leaves it in the lobby and StartPlaying takes it into play; tests step in 10 ms frames.
class GameFlow : public test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    // Static, so a true left by an earlier test would let the next level leave PREPARATION before
    // StartPlaying has seen that state.
    TestLevel::go = false;
    eng::RoutineSystem::Install(*world_);
    eng::TweenSystem::Install(*world_);
    eng::UISystem::Install(*world_);
    // The position in this list is the build index: 0 Main, 1 Lobby, 2 Level. BuildMain's
    // constraint and the invalid-index test both count on it.
    world_->SetBuildScenes(
        {{"Main", [this](eng::Scene& s) { BuildMain(s); }},
         {"Lobby", [](eng::Scene& s) { s.CreateObject("Lobby")->AddComponent<LobbyManager>(); }},
         {"Level", [](eng::Scene& s) { s.CreateObject("Level")->AddComponent<TestLevel>(); }}});
    world_->LoadSceneNow(0);
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 1.0f));
  }
  void TearDown() override {
    eng::Log::SetEnabled(true);
    ServiceFixture::TearDown();
    FlowServices::Install(nullptr);
  }

  // Runs again whenever scene 0 is loaded, also after a Restart, and each run points ui_, fade_,
  // coffin_ and camera_ at the new objects.
  void BuildMain(eng::Scene& s) {
    FlowServices::Install(&GameFlowServices::Shared());
    eng::Object* canvas = eng::UIFactory::CreateCanvas("Canvas", &s);
    fade_ = eng::UIFactory::CreateImage("Fade", canvas, eng::Color(0, 0, 0, 0));
    eng::UIFactory::CreateJoystick(canvas);
    coffin_ = s.CreateObject("CoffinRoom");
    coffin_->SetActive(false);
    camera_ = s.CreateObject("Main Camera")->AddComponent<eng::Behaviour>();
    ui_ = s.CreateObject("UI")->AddComponent<FakeUi>();
    auto* data = s.CreateObject("PlayerData")->AddComponent<PlayerDataManager>();
    auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->playerDataManager = data;
    gm->uiController = ui_;
    gm->mainCamera = camera_;
    gm->coffinRoom = coffin_;
    gm->endGameFadeImage = fade_;
    // Ten textures mean the numbers 0 to 9: the player holds 0, which leaves 1 to 9, nine draws,
    // for everyone else.
    gm->numberTextureCount = 10;
    gm->keepDiagnosticLog = true;
    // Eight entries, all 2, so whichever one the day picks leads to the Level scene at build index
    // 2.
    gm->levelConstraint = LevelConstraint({2, 2, 2, 2, 2, 2, 2, 2});
  }

  GameManager& Gm() { return *GameManager::Instance(); }
  bool In(GameState s) {
    const FSMState* current = Gm().GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  /// Frames of 10 ms until the state is current; false after `limit` seconds.
  bool RunUntil(GameState s, float limit) {
    for (float t = 0; t < limit; t += 0.01f) {
      if (In(s)) return true;
      world_->Frame(0.01f);
    }
    return In(s);
  }
  /// Seconds of play until the state is entered.
  float TimeUntil(GameState s, float limit) {
    // Measured on the engine clock in whole 10 ms frames, hence the 0.011 tolerance of the
    // callers. A state that is not reached gives about `limit` (2.0), which fails their
    // comparisons with 0.5 and 1.3.
    const double start = eng::Time::CurrentTime();
    RunUntil(s, limit);
    return static_cast<float>(eng::Time::CurrentTime() - start);
  }
  void StartPlaying() {
    Gm().LoadLevel();
    ASSERT_TRUE(RunUntil(GameState::PREPARATION, 1.0f));
    EXPECT_FALSE(ui_->loading);
    TestLevel::go = true;
    ASSERT_TRUE(RunUntil(GameState::IN_GAME, 0.1f));
  }

  FakeUi* ui_ = nullptr;
  eng::UIImage* fade_ = nullptr;
  eng::Object* coffin_ = nullptr;
  eng::Behaviour* camera_ = nullptr;
};

TEST_F(GameFlow, WinEntersEndGameAfterHalfASecondWithTheDayJustPlayed) {
  EXPECT_TRUE(ui_->lobbyShown);
  StartPlaying();
  EXPECT_FALSE(ui_->lobbyShown);
  LevelManager::Instance()->EndGame(LevelResult::Win);
  EXPECT_NEAR(TimeUntil(GameState::END_GAME, 2.0f), 0.5f, 0.011f);
  EXPECT_EQ(ui_->winGold, 100);
  EXPECT_EQ(ui_->dayAtWin, 1);
  EXPECT_EQ(Gm().DataLevel().DisplayLevel(), 2);
  EXPECT_TRUE(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight));
}

TEST_F(GameFlow, LossFadesToTheCoffinRoomAndEntersEndGameAt1_3Seconds) {
  StartPlaying();
  LevelManager::Instance()->EndGame(LevelResult::Lose);
  EXPECT_NEAR(TimeUntil(GameState::END_GAME, 2.0f), 1.3f, 0.011f);
  // END_GAME is entered while the picture is still darkening, so the room is hidden here. Room and
  // camera are swapped between 1.3 and 1.4 s, and the picture is clear again by about 1.9 s.
  EXPECT_FALSE(coffin_->ActiveSelf());
  EXPECT_GT(fade_->Alpha(), 0.5f) << "fading to black when the screen opens";
  EXPECT_EQ(ui_->calls.back(), "Lose");
  world_->Advance(0.1f, 0.01f);  // 1.4 s after the end
  EXPECT_TRUE(coffin_->ActiveSelf());
  EXPECT_FALSE(camera_->GetObject()->ActiveSelf());
  world_->Advance(0.5f, 0.01f);  // 1.9 s
  EXPECT_NEAR(fade_->Alpha(), 0.0f, 0.02f);
  EXPECT_EQ(Gm().DataLevel().DisplayLevel(), 1) << "a loss does not advance";
}

TEST_F(GameFlow, ReviveDuringTheFadeFinishesItAtOnce) {
  StartPlaying();
  LevelManager::Instance()->EndGame(LevelResult::Lose);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 2.0f));
  // No frame runs between this call and the checks, so Revive itself has to end the fade, keep the
  // room hidden and the camera on, and clear the result.
  Gm().Revive();
  EXPECT_TRUE(In(GameState::REVIVE));
  EXPECT_FALSE(coffin_->ActiveSelf());
  EXPECT_TRUE(camera_->GetObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(fade_->Alpha(), 0.0f);
  EXPECT_EQ(LevelManager::Instance()->Result(), LevelResult::NotDecided);
}

TEST_F(GameFlow, InvalidBuildIndexStaysInTheLobby) {
  // Only build indices 0 to 2 exist, so 7 is refused whichever entry the day picks.
  Gm().levelConstraint = LevelConstraint({7, 7, 7, 7, 7, 7, 7, 7});
  Gm().DataLevel().SetLevelConstraint(Gm().levelConstraint);
  eng::LogCapture log;
  Gm().LoadLevel();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No valid scene is found! \nFailed buildIndex: 7"));
  EXPECT_TRUE(In(GameState::LOBBY));
  EXPECT_FALSE(Gm().IsLevelLoading());
}

TEST_F(GameFlow, NumbersKeepThePlayersOwnAndRefuseBadReturns) {
  EXPECT_EQ(Gm().PlayerNumber(), 0);
  // Asking for the player hands out 0 without touching the pool: the nine draws below still return
  // every number from 1 to 9.
  EXPECT_EQ(Gm().GetNumber(nullptr, true), 0);
  std::vector<int> drawn;
  for (int i = 0; i < 9; ++i) drawn.push_back(Gm().GetNumber(nullptr, false));
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  eng::LogCapture log;
  EXPECT_EQ(Gm().GetNumber(nullptr, false), -1);
  EXPECT_TRUE(log.Contains("Reached max numbers."));
  // -1 is what a draw from an empty pool returned, so a caller may hand it back later; letting it
  // in would give it out as a number.
  for (int n : {-1, 0}) Gm().ReturnNumber(n);
  EXPECT_TRUE(Gm().Numbers().empty()) << "neither -1 nor the player's number joins the pool";
  Gm().ReturnNumber(4);
  // The second return of 4 is dropped; otherwise two later draws could yield the same number.
  Gm().ReturnNumber(4);
  EXPECT_EQ(Gm().Numbers(), (std::vector<int>{4}));
}

TEST_F(GameFlow, ResumeLeavesTheJoystickOffInTheLobbyAndOnInPlay) {
  eng::Joystick* stick = eng::Joystick::Find("Movement");
  ASSERT_NE(stick, nullptr);
  // Resume ties the stick to the state: it stays off in LOBBY and comes on in IN_GAME. The time
  // scale goes to 0 and back to 1.
  Gm().Pause();
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
  Gm().Resume();
  EXPECT_FALSE(stick->Enabled());
  StartPlaying();
  Gm().Pause();
  Gm().Resume();
  EXPECT_TRUE(stick->Enabled());
  EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
}

class StartOfLevelAdvert : public GameFlow {
 protected:
  void Configure(const std::string& json) {
    std::ofstream(dir_.Path() / "remote_config.json") << json;
    TamberRemoteConfig::RemoteConfigInit();
    bool fetched = false;
    TamberRemoteConfig::FetchData([&] { fetched = true; });
    ASSERT_TRUE(FramesUntil([&] { return fetched && TamberRemoteConfig::InitSuccess(); }));
    StartAds(TypeAdsMax::Inter);
  }
  void AdvanceDays(int days) {
    for (int i = 0; i < days; ++i) Gm().DataLevel().IncreaseLevel();
  }
  // Reports only a new mark. `marked` refers to the manager's own list, so the second search sees
  // what the call changed; a type that was marked beforehand gives false whatever the call does.
  bool Shows(LevelType type) {
    const auto& marked = Gm().TypesShowedInter();
    const bool before = std::find(marked.begin(), marked.end(), type) != marked.end();
    Gm().ShowInterStartGame("start_mode", type);
    const bool shown = !before && std::find(marked.begin(), marked.end(), type) != marked.end();
    Advance(3.0f);  // the advert closes and the next one loads
    return shown;
  }
};

TEST_F(StartOfLevelAdvert, DefaultPairsShowCandyFromTheSecondSeasonAndGlassEverySeasonOnce) {
  // Configs is read as pairs of first season and type: (2,1) shows Candy from season 2 on, (1,5)
  // shows GlassStepping from season 1 on. No pair names RedLightGreenLight.
  Configure(R"({"config_display_ads_start_game_tarsk_2": "{\"TurnOn\":1,\"Configs\":[2,1,1,5]}"})");
  EXPECT_FALSE(Shows(LevelType::Candy)) << "day 1";
  EXPECT_TRUE(Shows(LevelType::GlassStepping));
  EXPECT_FALSE(Shows(LevelType::GlassStepping)) << "once per season";
  EXPECT_FALSE(Shows(LevelType::RedLightGreenLight));
  AdvanceDays(7);  // day 8: season index 1
  EXPECT_TRUE(Shows(LevelType::Candy));
  // Shows needs an unmarked type at the start, so this also proves that the mark from the first
  // season is gone by now.
  EXPECT_TRUE(Shows(LevelType::GlassStepping)) << "a new season";
  EXPECT_FALSE(Shows(LevelType::Candy));
}

TEST_F(StartOfLevelAdvert, AnAdvertThatCannotShowLeavesTheTypeUnmarked) {
  Configure(R"({"config_display_ads_start_game_tarsk_2": "{\"TurnOn\":1,\"Configs\":[1,5]}"})");
  // Called directly and not through Shows, whose 3 seconds would let the next advert load. No
  // frame runs until the Advance below, so the advert from this call is still up.
  Gm().ShowInterStartGame("start_mode", LevelType::GlassStepping);
  ASSERT_EQ(Gm().TypesShowedInter().size(), 1u);
  Gm().ShowInterStartGame("start_mode", LevelType::GlassStepping);  // still marked: skipped
  // A fresh season, and the next interstitial has not loaded yet (the last one is still showing).
  AdvanceDays(8);
  Gm().ShowInterStartGame("start_mode", LevelType::GlassStepping);
  EXPECT_TRUE(Gm().TypesShowedInter().empty());
  Advance(3.0f);
  EXPECT_TRUE(Shows(LevelType::GlassStepping)) << "tried again and shown";
}

TEST_F(StartOfLevelAdvert, UnreadableOrOddRulesAreSafe) {
  // Broken JSON gives no advert at all. In [1,3,1] the pair (1,3) still shows Paper from season 1,
  // and the last 1 is ignored for want of a partner.
  const std::pair<const char*, bool> cases[] = {
      {R"({"config_display_ads_start_game_tarsk_2": "{\"TurnOn\":1,\"Configs\":[1,5"})", false},
      {R"({"config_display_ads_start_game_tarsk_2": "not json"})", false},
      {R"({"config_display_ads_start_game_tarsk_2": "{\"TurnOn\":1,\"Configs\":[1,3,1]}"})", true},
  };
  for (auto [json, papershows] : cases) {
    Restart();
    // Restart dropped the world: build the game again on this run's services, main scene first.
    eng::RoutineSystem::Install(*world_);
    eng::TweenSystem::Install(*world_);
    eng::UISystem::Install(*world_);
    // No Level scene this time: the cases call ShowInterStartGame from the lobby and do not load a
    // level.
    world_->SetBuildScenes(
        {{"Main", [this](eng::Scene& s) { BuildMain(s); }},
         {"Lobby", [](eng::Scene& s) { s.CreateObject("Lobby")->AddComponent<LobbyManager>(); }}});
    world_->LoadSceneNow(0);
    clock_.Advance(std::chrono::hours(4));  // past the remote values' cache
    Configure(json);
    EXPECT_EQ(Shows(LevelType::Paper), papershows) << json;
    EXPECT_FALSE(Shows(LevelType::RedLightGreenLight)) << "the trailing 1 has no type after it";
  }
}

}  // namespace
}  // namespace game
