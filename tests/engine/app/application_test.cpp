// Application: frame budgets, deterministic headless runs, and the settings store in the data folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "eng/app/application.h"
#include "eng/app/quit_signals.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/platform/preferences.h"

namespace {

// Walks randomly each frame; the final position depends on every draw and every frame time.
class Walker : public eng::Behaviour {
 public:
  void Update() override {
    // The draw's y goes into world z, so the walk stays in the horizontal plane. Scaling by the
    // frame time makes the step length depend on the clock as well as on the seed.
    const eng::Vec2 step = eng::Random::Global().InsideUnitCircle() * eng::Time::DeltaTime();
    GetTransform()->Translate({step.x, 0, step.y}, true);
  }
};

struct RunResult {
  int64_t frames;
  eng::Vec3 position;
};

RunResult RunHeadless(uint64_t seed, const std::filesystem::path& dir) {
  eng::AppOptions options;
  options.headless = true;
  options.seed = seed;
  options.seconds = 2.0;
  options.dataDir = dir.string();
  eng::Application app(options);
  eng::Object* walker = eng::CreateObject("walker");
  walker->AddComponent<Walker>();
  eng::Ref<eng::Object> ref(walker);
  eng::Vec3 last{0};
  // Copies the position out after every frame, so the result needs no access to the walker once
  // Run has returned.
  app.afterFrame.Add([&] { last = ref->GetTransform()->Position(); });
  EXPECT_EQ(app.Run(), 0);
  return {app.FramesRun(), last};
}

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("recess-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted earlier run may have left, since an old settings.db could satisfy the
    // persistence checks. A missing folder is no error for remove_all.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ApplicationTest, HeadlessRunsAreDeterministicPerSeedAndStopOnTheBudget) {
  const RunResult a = RunHeadless(7, dir_);
  const RunResult b = RunHeadless(7, dir_);
  const RunResult c = RunHeadless(8, dir_);
  // The budget is given in seconds, not frames: 2.0 s in 120 frames means headless steps of 1/60
  // s.
  EXPECT_EQ(a.frames, 120);
  EXPECT_EQ(a.position, b.position);
  // Guards the equality above: a walker that stood still, or a seed that was ignored, would also
  // give equal positions.
  EXPECT_NE(a.position, c.position);
}

TEST_F(ApplicationTest, SettingsPersistInTheDataFolder) {
  {
    // The inner scope destroys the first application, which uninstalls the store, before a second
    // one opens the same folder.
    eng::AppOptions options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = dir_.string();
    eng::Application app(options);
    ASSERT_TRUE(eng::Preferences::Installed());
    ASSERT_TRUE(eng::Preferences::Store().SetInt("GOLD", 77));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 1);
  }
  EXPECT_FALSE(eng::Preferences::Installed());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "settings.db"));
  // Constructing the application is enough to load the store, so it is not run. The fallback is 0,
  // so 77 can come only from disk.
  eng::AppOptions options;
  options.headless = true;
  options.dataDir = dir_.string();
  eng::Application app(options);
  EXPECT_EQ(eng::Preferences::Store().GetInt("GOLD", 0), 77);
}

// The system asking the process to end (a service manager's SIGTERM) ends the loop after the frame
// under way, with what the game wrote on the way safe in the data folder.
TEST_F(ApplicationTest, AQuitSignalEndsTheRunAfterTheFrameWithTheSettingsFlushed) {
  {
    eng::AppOptions options;
    options.headless = true;
    // Far more than the 5 frames expected, so the signal and not the budget has to end the run.
    options.frames = 100000;
    options.dataDir = dir_.string();
    eng::Application app(options);
    app.afterFrame.Add([&] {
      if (app.FramesRun() != 5) return;
      // A failed ASSERT_TRUE returns from this lambda only: the raise is skipped and the run goes
      // on to its frame budget.
      ASSERT_TRUE(eng::Preferences::Store().SetInt("GOLD", 91));
      std::raise(SIGTERM);
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 5);
    EXPECT_TRUE(eng::QuitSignals::Received());
    // The flag is static and outlives the application, so it is cleared here, after the check, to
    // keep it from reaching later runs in this process.
    eng::QuitSignals::Reset();
  }
  eng::AppOptions options;
  options.headless = true;
  options.dataDir = dir_.string();
  eng::Application app(options);
  EXPECT_EQ(eng::Preferences::Store().GetInt("GOLD", 0), 91);
}

}  // namespace
