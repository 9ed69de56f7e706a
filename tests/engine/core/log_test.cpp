// The diagnostic log: level filter, the off switch, and capture of exact texts for tests.
#include "eng/core/log.h"

#include <gtest/gtest.h>

namespace {

// Checks what the log records, what it filters and what it passes on. Level, on/off switch and
// sink are static and shared by all callers, so a test that changes them has to put them back. A
// capture matches whole texts, with or without a level: the start of a message is not a match.
TEST(Log, CaptureRecordsExactTextsWithTheirLevels) {
  eng::LogCapture log;
  eng::Log::Error("Thing::Do: failed ({} of {})", 3, 4);
  eng::Log::Warning("plain");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Thing::Do: failed (3 of 4)"));
  EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "Thing::Do: failed (3 of 4)"));
  EXPECT_FALSE(log.Contains("Thing::Do: failed"));
  EXPECT_EQ(log.Count("plain"), 1);
  ASSERT_EQ(log.Records().size(), 2u);
  log.Clear();
  EXPECT_TRUE(log.Records().empty());
}

TEST(Log, CaptureSeesEverythingEvenAfterTheGameSwitchesTheLogOff) {
  eng::LogLevel level = eng::Log::Level();
  {
    eng::LogCapture log;
    // What the game does at start-up; tests of that code still read its log lines.
    eng::Log::SetEnabled(false);
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Log::Debug("quiet");
    // Off is a threshold and not a level for messages, so even the capture drops this record.
    eng::Log::Write(eng::LogLevel::Off, "never");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Debug, "quiet"));
    EXPECT_FALSE(log.Contains("never"));
  }
  // The end of the capture's scope restores the switch and level that were changed inside it.
  EXPECT_TRUE(eng::Log::Enabled());
  EXPECT_EQ(eng::Log::Level(), level);
}

TEST(Log, FilterAndOffSwitchDecideWhatReachesTheSink) {
  std::vector<std::string> seen;
  // The sink refers to the local vector, so the previous sink must be back in place before the
  // test returns.
  eng::LogSink previous = eng::Log::SetSink([&](const eng::LogRecord& r) { seen.push_back(r.text); });
  const eng::LogLevel level = eng::Log::Level();
  // Info lies below the threshold and is dropped, Warning equals it and passes. Error would pass
  // too, but the switch is off by then.
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::Log::Info("dropped");
  eng::Log::Warning("kept");
  eng::Log::SetEnabled(false);
  eng::Log::Error("off");
  eng::Log::SetEnabled(true);
  eng::Log::SetLevel(level);
  eng::Log::SetSink(std::move(previous));
  EXPECT_EQ(seen, (std::vector<std::string>{"kept"}));
}

}  // namespace
