// The season finale: entered straight after the season's last game, the prize split among the stored
// survivors, the receive button paying once, and the next-season card leading to day 9 in the lobby.
#include "modes/finale/end_season_level_manager.h"

#include <gtest/gtest.h>

#include "../redlight/rlgl_session.h"
#include "autoplay/autoplay_input.h"
#include "characters/character.h"
#include "content/finale/finale_scene.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"

namespace game::test {
namespace {

class Finale : public RedLightSession {
 protected:
  void SetUp() override { Launch(GameState::LOBBY); }

  /// Starts the game on the saved data until it is in `arrival`.
  void Launch(GameState arrival) {
    redlight::RedLightVariant v = SmallField();
    // Red light stands in for the season's games at 2; the finale is 3.
    OpenWith({{v.name, [v](eng::Scene& scene) { redlight::BuildRedLightScene(scene, v); }},
              finale::FinaleScenes().front()},
             LevelConstraint({2, 2, 2, 2, 2, 2, 2, 3}), arrival);
  }

  /// Advances the record to the season's eighth day and leaves the lobby as a won game would.
  EndSeasonLevelManager* EnterFinale(int storedSurvivors) {
    PlayerDataManager::SetSurvivalCount(storedSurvivors);
    for (int i = 0; i < 7; ++i) Gm().DataLevel().IncreaseLevel();
    Gm().LoadLobby();
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 3.0f)) << "the finale starts at once, with no lobby";
    return EndSeasonLevelManager::Instance();
  }

  /// Taps `button` as a finger would (once nothing covers it: the start-up splash goes first) and lets
  /// the tap land.
  void Tap(eng::Button* button) {
    FramesUntil([button] { return autoplay::AutoplayInput::Tappable(button); }, 10.0f);
    ASSERT_TRUE(input_.TapButton(button));
    for (int i = 0; i < 30 && input_.Busy(); ++i) world_->Frame(kFrame);
    world_->Frame(kFrame);
  }

  static int Shown(const EndSeasonLevelManager& finale) {
    int shown = 0;
    for (const auto& figure : finale.bots) shown += figure->GetObject()->ActiveSelf() ? 1 : 0;
    return shown;
  }

  autoplay::AutoplayInput input_;
};

TEST_F(Finale, SplitsThePrizeAmongTheStoredSurvivorsAndShowsThemOnStage) {
  struct Case {
    int stored, survivors, prize, figures;
  };
  for (const Case& c : {Case{1, 1, 4560, 0}, Case{3, 3, 1520, 2}, Case{0, 1, 4560, 0}, Case{7, 7, 651, 6}}) {
    SCOPED_TRACE(c.stored);
    world_.reset();  // a fresh install for each case
    store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
    SetUp();
    EndSeasonLevelManager* finale = EnterFinale(c.stored);
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(finale->Gold(), c.prize);
    EXPECT_EQ(finale->txtGold->GetText(), std::to_string(c.prize));
    EXPECT_EQ(finale->txtSurvivorCount->GetText(), "Survivor: <color=#E0FF00>" + std::to_string(c.survivors));
    EXPECT_EQ(Shown(*finale), c.figures) << "the player plus survivors - 1";
    EXPECT_EQ(finale->txtSeasonCount->GetText(), "Season 1");
    EXPECT_EQ(finale->txtNextSeason->GetText(), "SEASON 2");
  }
}

TEST_F(Finale, ReceivePaysThePrizeOnceAndTheCardLeadsToDayNineInTheLobby) {
  EndSeasonLevelManager* finale = EnterFinale(2);
  ASSERT_NE(finale, nullptr);
  EXPECT_FALSE(finale->nextSeasonUI->ActiveSelf());
  const int before = Gm().Profile().GetGold();
  Tap(finale->btnReceive.Get());
  EXPECT_TRUE(finale->nextSeasonUI->ActiveSelf());
  finale->OnBtnOKClicked();  // a second press (the button stays under the card)
  EXPECT_EQ(Gm().Profile().GetGold(), before + 2280);

  const bool redLightAds = PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight);
  Tap(finale->btnNextSeason.Get());
  finale = nullptr;
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  EXPECT_EQ(Gm().DataLevel().DisplayLevel(), 9);
  EXPECT_EQ(Gm().DataLevel().LevelType(), LevelType::RedLightGreenLight);
  EXPECT_EQ(Gm().DataLevel().GetSeason(), 2);
  EXPECT_EQ(UiController::Instance()->uiMainLobby->txtCurentLevel->GetText(), "DAY 9");
  EXPECT_EQ(PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight), redLightAds)
      << "leaving the finale does not count the next season's first game as played";
  EXPECT_EQ(Gm().Profile().GetGold(), before + 2280);
}

TEST_F(Finale, ThePrizeIsPaidOnceWhateverMomentTheGameIsClosed) {
  EndSeasonLevelManager* finale = EnterFinale(3);
  ASSERT_NE(finale, nullptr);
  const int before = Gm().Profile().GetGold();
  // Closed before RECEIVE: the finale opens again with its prize still to take.
  // The store (the saved game) stays; a launch on day 8 opens the finale at once.
  const auto relaunch = [this] {
    Launch(GameState::IN_GAME);
    return EndSeasonLevelManager::Instance();
  };
  finale = relaunch();
  ASSERT_NE(finale, nullptr);
  EXPECT_FALSE(finale->PrizeReceived());
  EXPECT_FALSE(finale->nextSeasonUI->ActiveSelf());
  Tap(finale->btnReceive.Get());
  EXPECT_EQ(Gm().Profile().GetGold(), before + 1520);

  // Closed after RECEIVE, before the card's PLAY: the card is back and nothing more is paid.
  finale = relaunch();
  ASSERT_NE(finale, nullptr);
  EXPECT_TRUE(finale->PrizeReceived());
  EXPECT_TRUE(finale->nextSeasonUI->ActiveSelf());
  finale->OnBtnOKClicked();
  EXPECT_EQ(Gm().Profile().GetGold(), before + 1520);
  Tap(finale->btnNextSeason.Get());
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  EXPECT_EQ(Gm().DataLevel().DisplayLevel(), 9);
  EXPECT_EQ(Gm().Profile().GetGold(), before + 1520);
}

}  // namespace
}  // namespace game::test
