// The autoplay bot: plays levels from the lobby through taps and the stick, reports them as JSON, and
// never waits for ever on a level that does not end.
#include "autoplay/autoplay_director.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "autoplay/autoplay_input.h"
#include "autoplay/red_light_strategy.h"
#include "eng/core/log.h"
#include "eng/core/time.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"
#include "rlgl_session.h"
#include "ui/ui_canvas.h"
#include "ui/ui_controller.h"

namespace game::test {
namespace {

using autoplay::AutoplayDirector;

// Plays red light levels with the autoplay bot, frame by frame, and checks the JSON summary it
// leaves. Whole-run tests create a director, step the world through RunToEnd until the bot says it
// is finished, then read the results, lobby counts and problem text. The steering and stopping
// tests do without a director and call the strategy on a level they opened themselves. The
// profile, world_ and store_ outlast a single run, so what one run spends is still spent for the
// next in the same test unless the test replaces them.
class Autoplay : public RedLightSession {
 protected:
  // The limit is counted in steps of kFrame and not by the game clock, so the loop also ends when
  // the time scale is zero. The check is an EXPECT because a function that returns a value cannot
  // use ASSERT; after a run that did not finish, the summary is still parsed and returned.
  nlohmann::json RunToEnd(AutoplayDirector* bot, float limitSeconds) {
    for (float t = 0; t < limitSeconds && !bot->Finished(); t += kFrame) world_->Frame(kFrame);
    EXPECT_TRUE(bot->Finished());
    return nlohmann::json::parse(bot->SummaryJson());
  }
};

TEST_F(Autoplay, PlaysLevelsFromTheLobbyToTheirResults) {
  eng::LogCapture log;
  AutoplayDirector* bot = AutoplayDirector::Create({.levels = 2});
  ASSERT_NE(bot, nullptr);
  const nlohmann::json summary = RunToEnd(bot, 400.0f);
  for (const eng::LogRecord& r : log.Records()) {
    EXPECT_LT(r.level, eng::LogLevel::Error) << "a level and its end log no error: " << r.text;
  }
  EXPECT_TRUE(summary["ok"].get<bool>()) << summary.dump();
  EXPECT_EQ(summary["played"], 2);
  ASSERT_EQ(summary["results"].size(), 2u);
  for (const auto& r : summary["results"]) {
    EXPECT_TRUE(r["result"] == "Win" || r["result"] == "Lose") << r.dump();
    EXPECT_EQ(r["strategy"], "redlight");
    EXPECT_EQ(r["scene"], "RedLight_Test");
    EXPECT_LT(r["time"].get<double>(), SmallField().gameTime + 10.0) << "ends within its clock";
    if (r["result"] == "Win") {
      EXPECT_GT(r["coins"].get<int>(), 0);
    }
  }
  EXPECT_EQ(summary["wins"].get<int>() + summary["losses"].get<int>(), 2);
  EXPECT_GE(summary["wins"].get<int>(), 1) << "a bot that never wins is not playing";
  EXPECT_TRUE(In(GameState::LOBBY)) << "back where it started";
}

TEST_F(Autoplay, UsesTheLobbyBetweenLevelsUnlessToldNotTo) {
  // Gives the lobby something to spend: gold for a purchase or an upgrade, and two keys, one short
  // of the three that open the chests, so that a win has to bring the last one.
  Gm().Profile().AddGold(600, "test");
  Gm().Profile().AddKey(2, "test");
  AutoplayDirector* bot = AutoplayDirector::Create({.levels = 2});
  const nlohmann::json summary = RunToEnd(bot, 600.0f);
  ASSERT_TRUE(summary["ok"].get<bool>()) << summary.dump();
  const nlohmann::json& lobby = summary["lobby"];
  EXPECT_EQ(lobby["spins"], 1) << "the first free spin, then 30 minutes to wait";
  EXPECT_GE(lobby["purchases"].get<int>() + lobby["upgrades"].get<int>(), 1) << lobby.dump();
  if (summary["wins"].get<int>() > 0) {
    EXPECT_GE(lobby["chests"].get<int>(), 3) << "a win's key makes three: the chests open";
  }
  EXPECT_TRUE(In(GameState::LOBBY));

  AutoplayDirector* player = AutoplayDirector::Create({.levels = 1, .useLobby = false});
  const nlohmann::json only = RunToEnd(player, 300.0f);
  EXPECT_TRUE(only["ok"].get<bool>()) << only.dump();
  for (const char* count : {"gifts", "spins", "chests", "purchases", "upgrades"})
    EXPECT_EQ(only["lobby"][count], 0);
}

TEST_F(Autoplay, OutsideALobbyVisitTheChestsAreOpenedNotGivenUp) {
  Gm().Profile().AddKey(3, "test");
  const int gold = Gm().Profile().GetGold();
  AutoplayDirector* bot = AutoplayDirector::Create({.levels = 1, .useLobby = false});
  Gm().LoadLobby();  // back in the lobby with three keys: the chest popup opens
  UICanvas* popup = UiController::Instance()->popupChestKey.Get();
  // The two waits need this order, because a popup that has not opened yet is not showing either;
  // without the first wait the second would pass at once.
  ASSERT_TRUE(FramesUntil([popup] { return popup->IsShow(); }, 3.0f));
  ASSERT_TRUE(FramesUntil([popup] { return !popup->IsShow(); }, 30.0f)) << "the bot leaves the popup";
  EXPECT_EQ(Gm().Profile().GetKey(), 0);
  EXPECT_GT(Gm().Profile().GetGold(), gold) << "the keys went on chests, not thrown away";
  const nlohmann::json summary = RunToEnd(bot, 300.0f);
  EXPECT_TRUE(summary["ok"].get<bool>()) << summary.dump();
  EXPECT_EQ(summary["lobby"]["chests"], 3) << "counted as they were seen open";
}

// A seeded level plays out the same whether or not the scenes are drawn, and again as a later level of
// the same process: nothing the first one left behind (random state, statics, caches) steers it.
TEST_F(Autoplay, ASeededLevelPlaysTheSameDrawnOrNotAndAgainInTheSameProcess) {
  const auto play = [this](bool drawn) {
    // The old world is torn down before its store is replaced, and the empty in-memory store keeps
    // one run's saved progress out of the next. drawn_ is set ahead of Open, which builds the new
    // world.
    world_.reset();
    store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
    drawn_ = drawn;
    Open(SmallField(60));
    AutoplayDirector* bot = AutoplayDirector::Create({.levels = 1});
    const nlohmann::json summary = RunToEnd(bot, 200.0f);
    const auto& level = summary["results"].at(0);
    // The pair is compared exactly, with no tolerance on the time, so a run that ends a single
    // frame earlier or later counts as different.
    return std::make_pair(level["result"].get<std::string>(), level["time"].get<double>());
  };
  const auto first = play(false);
  EXPECT_EQ(play(true), first) << "drawn";
  EXPECT_EQ(play(false), first) << "a second level in the same process";
}

// On the obstacle field the bot finds the traps and runs round them, and still gets across.
TEST_F(Autoplay, RunsRoundTheTrapsOfTheObstacleField) {
  redlight::RedLightVariant field = redlight::ObstacleField();
  field.botCount = 4;
  Open(field);
  RLGLManager* level = Play();
  ASSERT_NE(level, nullptr);
  const auto dangers = autoplay::RedLightStrategy::FindDangers();
  ASSERT_GE(dangers.size(), 10u) << "saws, spinners, spike plates and puddles";
  // Just before the first saw's rail, in its middle: the stick bends to a side; in a clear lane it
  // points straight on.
  const auto& saw = dangers.front();
  RLGLPlayer* player = level->Player();
  player->GetTransform()->SetPosition({(saw.minX + saw.maxX) * 0.5f, 0.1f, saw.minZ - 3.0f});
  EXPECT_GT(std::fabs(autoplay::RedLightStrategy::Steer(*level, dangers).x), 0.5f);
  player->GetTransform()->SetPosition({0.0f, 0.1f, -8.0f});
  EXPECT_EQ(autoplay::RedLightStrategy::Steer(*level, dangers).x, 0.0f);

  // The level opened by hand is left first, because the director starts its run by pressing PLAY
  // in the lobby.
  Gm().LoadLobby();
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  AutoplayDirector* bot = AutoplayDirector::Create({.levels = 1});
  const nlohmann::json summary = RunToEnd(bot, 200.0f);
  ASSERT_EQ(summary["results"].size(), 1u) << summary.dump();
  EXPECT_EQ(summary["results"][0]["result"], "Win") << summary.dump();
}

TEST_F(Autoplay, TheBotStopsBeforeEveryWarningAndRunsTheGreenLight) {
  Open(SmallField(0));
  RLGLManager* level = Play();
  ASSERT_NE(level, nullptr);
  const eng::Ref<RLGLPlayer> player(level->Player());
  autoplay::RedLightStrategy strategy;
  autoplay::AutoplayInput input;
  strategy.Begin(level);
  const RLGLAction& light = *level->Action();
  int warnings = 0, greenFrames = 0, runningFrames = 0;
  double lastRun = -1.0;
  bool wasWarning = false;
  for (float t = 0; t < 40.0f && warnings < 3 && player && level->Result() == LevelResult::NotDecided;
       t += kFrame) {
    // The strategy and ShouldRun both judge the light as it stands now. The world moves on last,
    // so the checks in between see the state the decision was made on.
    strategy.Play(level, input);
    const bool run = autoplay::RedLightStrategy::ShouldRun(*level);
    const bool warning = light.IsWarning();
    if (warning || light.IsRedLight()) {
      EXPECT_FALSE(run) << "running into the doll's look at " << t << " s";
    } else {
      ++greenFrames;
      runningFrames += run ? 1 : 0;
    }
    if (run) lastRun = eng::Time::CurrentTime();
    // True just for the first frame of a warning, so each one is counted and timed once. lastRun
    // was updated above: a bot still running in this frame gives a gap of zero and fails, while
    // one that let go in time shows a gap of at least kStopMargin, less 0.02 s for the frame step.
    if (warning && !wasWarning) {
      ++warnings;
      EXPECT_GE(eng::Time::CurrentTime() - lastRun, autoplay::RedLightStrategy::kStopMargin - 0.02)
          << "let go too late before warning " << warnings;
    }
    wasWarning = warning;
    world_->Frame(kFrame);
  }
  EXPECT_GE(warnings, 2);
  ASSERT_TRUE(player) << "shot while the bot held it still";
  EXPECT_FALSE(player->IsDead());
  // The stop before a warning still falls in green, so not all green frames can be running ones:
  // of 300, at least 201 must be. Multiplying before dividing matters, as 2 / 3 alone is zero in
  // integers.
  EXPECT_GT(runningFrames, greenFrames * 2 / 3) << "the bot runs most of the green light";
  EXPECT_GT(player->GetTransform()->Position().z, -10.0f) << "and gets up the field";
}

TEST_F(Autoplay, TheBotBearsAwayFromATrapAheadAndGoesStraightPastOneFarOff) {
  Open(SmallField(0));
  RLGLManager* level = Play();
  ASSERT_NE(level, nullptr);
  RLGLPlayer* player = level->Player();
  const eng::Vec3 p{4.0f, 0.1f, -8.0f};
  player->GetTransform()->SetPosition(p);
  using Danger = autoplay::RedLightStrategy::Danger;
  struct Case {
    const char* name;
    Danger danger;
    int side;  // expected sign of the stick's x
  };
  // Boxes are given as an x range, then a z range, around the player at x 4, z -8. The first
  // covers x 3.5 to 7 and z -6 to -4: its left edge is half a unit away and its right edge three,
  // so the stick should go negative. The third starts twelve units ahead and the fourth two units
  // to the side, and neither should bend the stick.
  const Case cases[] = {
      {"ahead and to the right", Danger{p.x - 0.5f, p.x + 3.0f, p.z + 2.0f, p.z + 4.0f}, -1},
      {"ahead and to the left", Danger{p.x - 3.0f, p.x + 0.5f, p.z + 2.0f, p.z + 4.0f}, 1},
      {"far up the field", Danger{p.x - 3.0f, p.x + 3.0f, p.z + 12.0f, p.z + 14.0f}, 0},
      {"beside the lane", Danger{p.x + 2.0f, p.x + 4.0f, p.z + 1.0f, p.z + 6.0f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Vec2 stick = autoplay::RedLightStrategy::Steer(*level, {c.danger});
    EXPECT_GT(stick.y, 0.0f) << "always on up the field";
    if (c.side == 0) {
      EXPECT_EQ(stick.x, 0.0f);
    } else {
      // Multiplying by the expected sign lets one check serve both sides: with side -1, a stick x
      // of -0.5 becomes 0.5 and passes, while 0.5 becomes -0.5 and fails.
      EXPECT_GT(stick.x * static_cast<float>(c.side), 0.3f) << stick.x;
    }
  }
}

// Holds nothing: the level waits for a first touch that never comes.
class Idle final : public autoplay::IAutoplayStrategy {
 public:
  std::string Name() const override { return "idle"; }
  bool Handles(LevelManager* level) const override { return dynamic_cast<RLGLManager*>(level) != nullptr; }
  float TimeLimit(LevelManager*) const override { return 3.0f; }
  void Begin(LevelManager*) override {}
  void Play(LevelManager*, autoplay::AutoplayInput&) override {}
};

TEST_F(Autoplay, ALevelThatDoesNotEndInTimeIsReportedAndLeftForTheLobby) {
  AutoplayDirector* bot = AutoplayDirector::Create({.levels = 1});
  // The built-in strategy handles this level too, and the added one is preferred: the result
  // carries the name idle. Its three-second limit is the one quoted in the problem text.
  bot->AddStrategy(std::make_unique<Idle>());
  const nlohmann::json summary = RunToEnd(bot, 40.0f);
  EXPECT_FALSE(summary["ok"].get<bool>());
  EXPECT_EQ(summary["timeouts"], 1);
  ASSERT_EQ(summary["results"].size(), 1u);
  EXPECT_EQ(summary["results"][0]["result"], "Timeout");
  EXPECT_EQ(summary["results"][0]["strategy"], "idle");
  EXPECT_EQ(summary["problem"], "level: the level did not end within 3 s (day 1, scene RedLight_Test)");
  EXPECT_TRUE(RunUntil(GameState::LOBBY, 5.0f)) << "the level was abandoned";
}

// A phase that never completes stops the run soon after its deadline, naming the phase, the day and
// the scene, even when the game clock stands still.
TEST_F(Autoplay, AMissedDeadlineStopsTheRunAndNamesWhereItStood) {
  Play();  // no lobby to press PLAY in
  eng::Time::SetTimeScale(0.0f);
  AutoplayDirector* bot = AutoplayDirector::Create({.levels = 3, .screenLimit = 5.0f});
  // The bot's own limit is 5 s, so 6 s of frames leave it one second to give up and report. The
  // scale is global and is put back before the checks.
  const nlohmann::json summary = RunToEnd(bot, 6.0f);
  eng::Time::SetTimeScale(1.0f);
  EXPECT_FALSE(summary["ok"].get<bool>());
  EXPECT_EQ(summary["played"], 0);
  EXPECT_EQ(summary["problem"],
            "lobby: the PLAY button could not be pressed within 5 s (day 1, scene RedLight_Test)");
}

}  // namespace
}  // namespace game::test
