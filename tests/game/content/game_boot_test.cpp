// The shipped start-up end to end: the main scene, the lobby, a level, the end screens and back.
#include "content/game_boot.h"

#include <gtest/gtest.h>

#include "../../support/test_level.h"
#include "../services/service_fixture.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator_system.h"
#include "eng/audio/audio_system.h"
#include "eng/input/input_system.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/physics/physics_system.h"
#include "eng/pool/pool.h"
#include "eng/render/render_system.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_system.h"
#include "flow/sound_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_lose.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_win.h"

namespace game {
namespace {

// Boots the game headless, steps frames until the state machine reaches a wanted state, and moves
// on by invoking the buttons' own click events. SetUp installs the engine systems, fills the scene
// list and loads scene 0. PlayToTheEnd then passes lobby, preparation, in-game and end-game in
// that order, and the win and lose tests carry on from there back to the lobby. The tests share
// the world and services of the base fixture, the GameManager and UiController singletons, and the
// static TestLevel::go.
class GameBoot : public test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    // The flag is static, so a true left by an earlier test would carry over into this one.
    test::TestLevel::go = false;
    eng::World& w = *world_;
    eng::InputSystem::Install(w);
    eng::RoutineSystem::Install(w);
    eng::TweenSystem::Install(w);
    eng::Pool::Install(w);
    eng::RenderSystem::Install(w);
    eng::AudioSettings audio;
    audio.mixer = SoundManager::MixerGroups();
    eng::AudioSystem::Install(w, audio);
    eng::UISystem::Install(w);
    eng::PhysicsSystem::Install(w);
    eng::NavMeshSystem::Install(w);
    eng::AnimatorSystem::Install(w);
    RegisterGameTemplates();
    BootOptions options;
    options.headless = true;
    options.keepDiagnosticLog = true;
    // MakeBuildList takes the main scene's builder and also returns the constraint that builder
    // needs. The shared pointer breaks the circle: the lambda holds the pointer, and the value
    // behind it is filled in before scene 0 is loaded. Capturing the constraint by value would
    // give BuildMainScene the empty one.
    auto constraint = std::make_shared<LevelConstraint>();
    BuildList list = MakeBuildList(
        {"Main", [options, constraint](eng::Scene& s) { BuildMainScene(s, options, *constraint); }},
        {"Lobby", BuildLobbyScene},
        {{LevelType::RedLightGreenLight,
          {{"TestLevel", [](eng::Scene& s) { s.CreateObject("Level")->AddComponent<test::TestLevel>(); }}}}});
    *constraint = list.constraint;
    w.SetBuildScenes(std::move(list.scenes));
    w.LoadSceneNow(0);
  }
  void TearDown() override {
    // The log switch is global, so a test that ended with logging off would otherwise silence the
    // tests after it.
    eng::Log::SetEnabled(true);
    ServiceFixture::TearDown();
  }

  GameManager& Gm() { return *GameManager::Instance(); }
  UiController& Ui() { return *UiController::Instance(); }
  bool In(GameState s) {
    const FSMState* current = Gm().GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  // The state is checked before each step, so a state already reached costs no frame. The limit is
  // simulated time: 2.0 allows about 100 frames of 0.02 s.
  bool RunUntil(GameState s, float limit) {
    for (float t = 0; t < limit && !In(s); t += 0.02f) world_->Frame(0.02f);
    return In(s);
  }
  // Calls the event directly, without pointer input, so the active check is what proves a player
  // could see the button. ASSERT macros return from the function they stand in, which requires
  // this helper and PlayToTheEnd to return void.
  void Click(eng::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->ActiveInHierarchy()) << button->gameObject()->Name();
    button->onClick.Invoke();
  }
  void PlayToTheEnd(LevelResult result) {
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 2.0f));
    Click(Ui().uiMainLobby->btnHide.Get());
    ASSERT_TRUE(RunUntil(GameState::PREPARATION, 1.0f));
    // Set only after preparation is confirmed; the level then has about five frames to get into
    // the game.
    test::TestLevel::go = true;
    ASSERT_TRUE(RunUntil(GameState::IN_GAME, 0.1f));
    // The game waits behind a start-of-level advert (the app is in the background meanwhile).
    for (float t = 0; t < 5.0f && services_->AppCovered(); t += 0.02f) world_->Frame(0.02f);
    ASSERT_FALSE(services_->AppCovered());
    LevelManager::Instance()->EndGame(result);
    // A loss may show an advert first; the game waits behind it.
    ASSERT_TRUE(RunUntil(GameState::END_GAME, 6.0f));
  }
};

TEST_F(GameBoot, StartsToTheLobbyWithItsDayAndServices) {
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 2.0f));
  EXPECT_TRUE(Ui().uiMainLobby->IsShow());
  EXPECT_EQ(Ui().uiMainLobby->txtCurentLevel->GetText(), "DAY 1");
  EXPECT_TRUE(Ui().uiMainLobby->btnGift->gameObject()->ActiveSelf()) << "the first gift is offered at once";
  EXPECT_NE(SoundManager::Instance(), nullptr);
  EXPECT_EQ(world_->SceneCount(), 2) << "main and lobby";
  // Main is 0 and the lobby is 1, so the single level scene starts at 2. Candy was given no scene
  // and reads -1.
  EXPECT_EQ(Gm().levelConstraint.GetStartIndex(LevelType::RedLightGreenLight), 2);
  EXPECT_EQ(Gm().levelConstraint.GetStartIndex(LevelType::Candy), -1);
}

TEST_F(GameBoot, AWonLevelPaysAndReturnsToTheNextDay) {
  PlayToTheEnd(LevelResult::Win);
  UiWin* win = Ui().uiWin.Get();
  ASSERT_TRUE(win && win->IsShow());
  EXPECT_EQ(win->txtCoin->GetText(), "COLLECT 100");
  const int goldBefore = Gm().Profile().GetGold();
  Click(win->btnX3Coin.Get());  // free on the first days
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 5.0f));
  // Strictly more than the plain 100, so a payout without the multiplier fails here.
  EXPECT_GT(Gm().Profile().GetGold(), goldBefore + 100) << "the bar multiplies the reward";
  EXPECT_EQ(Ui().uiMainLobby->txtCurentLevel->GetText(), "DAY 2");
  EXPECT_EQ(world_->SceneCount(), 2) << "the level was unloaded";
}

TEST_F(GameBoot, ALostLevelShowsTheCoffinRoomAndRetriesFromTheLobby) {
  PlayToTheEnd(LevelResult::Lose);
  UiLose* lose = Ui().uiLose.Get();
  ASSERT_TRUE(lose && lose->IsShow());
  world_->Advance(0.2f, 0.02f);
  EXPECT_TRUE(Gm().coffinRoom->ActiveSelf());
  world_->Advance(3.5f, 0.02f);  // the retry button shows after a moment
  Click(lose->btnRetry.Get());
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 5.0f));
  EXPECT_FALSE(Gm().coffinRoom->ActiveSelf());
  EXPECT_EQ(Ui().uiMainLobby->txtCurentLevel->GetText(), "DAY 1") << "a loss replays the same day";
  // The loss leaves the advert flag stored for this level type, although the day has not moved on.
  EXPECT_TRUE(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight));
}

}  // namespace
}  // namespace game
