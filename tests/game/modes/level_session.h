// A whole headless game for the level tests: a settings store in memory, the game's systems, its main
// scene and lobby, then the levels a mode's test builds, driven frame by frame through the shared game
// states. Each mode's session names its own level and its own way into play.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/autoplay_director.h"
#include "autoplay/autoplay_input.h"
#include "autoplay/headless_session.h"
#include "content/variant_scenes.h"
#include "data/level_constraint.h"
#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/local_services.h"
#include "eng/platform/preferences.h"
#include "eng/render/camera.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "services/ad_overlay_presenter.h"

namespace game::test {

class LevelSession : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  /// A fresh game with `levels` after the main scene and the lobby, placed by `constraint`, the global
  /// random seeded with `seed_`, run until it is in `arrival` (the lobby, unless the saved day opens a
  /// level at once) within `limit` seconds.
  void OpenWith(std::vector<eng::SceneDef> levels,
                LevelConstraint constraint = LevelConstraint({2, 2, 2, 2, 2, 2, 2, 2}),
                GameState arrival = GameState::LOBBY, float limit = 3.0f) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(seed_);
    autoplay::InstallHeadlessSystems(*world_, drawn_);
    world_->SetBuildScenes(autoplay::HeadlessBuildList(std::move(levels), std::move(constraint)));
    world_->LoadSceneNow(0);
    ASSERT_TRUE(RunUntil(arrival, limit));
  }

  GameManager& Gm() { return *GameManager::Instance(); }
  bool In(GameState s) {
    const FSMState* current = Gm().GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  bool RunUntil(GameState s, float limit) {
    for (float t = 0; t < limit && !In(s); t += kFrame) world_->Frame(kFrame);
    return In(s);
  }
  void Run(float seconds) { world_->Advance(seconds, kFrame); }
  /// Frames until `done` holds; false after `limit` seconds.
  template <typename Pred>
  bool FramesUntil(Pred done, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      world_->Frame(kFrame);
    }
    return done();
  }

  /// PLAY in the lobby: loads the level and waits until it is in preparation.
  void EnterPreparation() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
  }
  /// EnterPreparation, then `wait` seconds, the start-of-level advert closed, and a tenth of a second.
  void EnterPreparationPastAdvert(float wait) {
    EnterPreparation();
    Run(wait);
    CloseAdverts();
    Run(0.1f);
  }
  /// Starts play as the first touch of the stick would.
  void StartPlay() {
    Gm().StartCurrentLevel();
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
  }

  /// `bot` plays `level` through `input`, frame by frame, until the level ends or the bot's time is up.
  template <typename Bot, typename Level>
  void PlayBot(Bot& bot, Level* level, autoplay::AutoplayInput& input) {
    bot.Begin(level);
    const float limit = bot.TimeLimit(level);
    for (float t = 0; t < limit && !In(GameState::END_GAME); t += kFrame) {
      bot.Play(level, input);
      world_->Frame(kFrame);
    }
  }
  /// The autoplay director plays two levels from the lobby, each to a win or a loss with `strategy`.
  void ExpectDirectorPlaysToAResult(const std::string& strategy) {
    autoplay::AutoplayDirector* bot = autoplay::AutoplayDirector::Create({.levels = 2});
    ASSERT_NE(bot, nullptr);
    for (float t = 0; t < 400.0f && !bot->Finished(); t += kFrame) world_->Frame(kFrame);
    ASSERT_TRUE(bot->Finished());
    const nlohmann::json summary = nlohmann::json::parse(bot->SummaryJson());
    EXPECT_TRUE(summary["ok"].get<bool>()) << summary.dump();
    for (const auto& r : summary["results"]) {
      EXPECT_EQ(r["strategy"], strategy);
      EXPECT_TRUE(r["result"] == "Win" || r["result"] == "Lose") << r.dump();
    }
  }

  /// Closes the start-of-level advert if one shows (it pauses the game as on a phone).
  static void CloseAdverts() {
    eng::LocalServices* services = eng::LocalServices::Installed();
    if (auto* ad = services ? dynamic_cast<AdOverlayPresenter*>(services->ActivePresenter()) : nullptr;
        ad && ad->IsPresenting())
      ad->Close();
  }
  /// Where `world` shows in the window.
  static eng::Vec2 Screen(const eng::Vec3& world) {
    const eng::Vec3 p = eng::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
  /// The global random's seed for the next OpenWith.
  uint32_t seed_ = 5;
  /// Whether the next OpenWith installs the (null) renderer, drawing every frame.
  bool drawn_ = false;
};

}  // namespace game::test
