// Remote configuration through the game's facade: readiness, activation across runs, typed reads that
// fall back to the caller's default, and the fetch log texts.
#include "flow/remote_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../services/service_fixture.h"
#include "data/date_time.h"
#include "flow/remote_config_keys.h"

namespace game {
namespace {

class RemoteConfig : public test::ServiceFixture {
 protected:
  // Replaces the whole file. The temporary stream closes at the end of the statement, so a fetch
  // started next reads all of it.
  void WriteSource(const std::string& json) { std::ofstream(dir_.Path() / "remote_config.json") << json; }
  // Initialises the facade and runs a fetch to its end.
  void InitAndFetch() {
    TamberRemoteConfig::RemoteConfigInit();
    bool finished = false;
    TamberRemoteConfig::FetchData([&] { finished = true; });
    // The callback tells that the fetch has ended, well or badly, and InitSuccess that reads are
    // open, so both are awaited.
    ASSERT_TRUE(FramesUntil([&] { return finished && TamberRemoteConfig::InitSuccess(); }));
  }
};

TEST_F(RemoteConfig, ReadsWaitForInitialisationEvenWithValuesFromAnEarlierRun) {
  WriteSource(R"({"config_show_rate_game": 7})");
  InitAndFetch();
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigShowRateGame, 4), 7);

  Restart();
  // An empty source also proves where the 7 below comes from: a fresh fetch would hold no such key
  // and leave the default 4.
  WriteSource("{}");  // this run fetches nothing new: the 3-hour cache serves
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigShowRateGame, 4), 4)
      << "read before initialisation";
  TamberRemoteConfig::RemoteConfigInit();
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigShowRateGame, 4), 4) << "not confirmed yet";
  // Initialisation is confirmed on a frame, not inside RemoteConfigInit, so the stored 7 becomes
  // readable one frame after the call.
  world_->Frame(0.02f);
  EXPECT_TRUE(TamberRemoteConfig::InitSuccess());
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigShowRateGame, 4), 7)
      << "activated in the last run";
}

TEST_F(RemoteConfig, FetchLogsItsOutcomeAndActivates) {
  WriteSource(R"({"min_value_revenue": 0.25})");
  eng::LogCapture log;
  InitAndFetch();
  std::vector<std::string> texts;
  // The whole list is compared, so an extra line or a changed order fails as well as a changed
  // text.
  for (const auto& r : log.Records()) texts.push_back(r.text);
  const std::vector<std::string> expected = {
      "Fetching data...", "RemoteConfig configured and ready!", "Fetch completed successfully!",
      "Remote data loaded and ready (last fetch time " + FormatDateTime(clock_.Now()) + ")."};
  EXPECT_EQ(texts, expected);
  EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig(remote_key::kMinValueRevenue, 1.0f), 0.25f);
}

TEST_F(RemoteConfig, FailedAndThrottledFetchesAreLoggedAndKeepDefaults) {
  auto settings = FastSettings();
  // With one fetch an hour, the failed attempt below already uses up the allowance.
  settings.cloud.remoteConfigFetchesPerHour = 1;
  StartServices(settings);
  eng::LogCapture log;
  InitAndFetch();  // no source file
  EXPECT_TRUE(log.Contains("Fetch encountered an error."));
  EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigMaxDaySendRevenue, 1), 1);

  // A good value is now waiting, so reading 1 at the end shows that the throttled fetch did not
  // take it up. Its callback still runs, so a caller waiting on it is released.
  WriteSource(R"({"config_max_day_send_revenue": 3})");
  log.Clear();
  bool finished = false;
  TamberRemoteConfig::FetchData([&] { finished = true; });
  ASSERT_TRUE(FramesUntil([&] { return finished; }));
  EXPECT_TRUE(log.Contains("Fetch throttled until " + FormatDateTime(clock_.Now() + std::chrono::hours(1))));
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigMaxDaySendRevenue, 1), 1);
}

TEST_F(RemoteConfig, TypedReadsFallBackWhenTheTextDoesNotParse) {
  // The whole text must fit the type: "12abc" is not cut to 12 nor "2.5" to 2, 99999999999 exceeds
  // the 32-bit limit of 2147483647, and 1e300 exceeds the float limit of about 3.4e38.
  WriteSource(R"({"int_text": "12abc", "num": 5, "big": "99999999999", "real": "2.5", "float_text": "abc",
                  "huge": "1e300", "flag": "false", "bool_text": "maybe", "word": "hello"})");
  InitAndFetch();
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig("int_text", 3), 3);
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig("num", 3), 5);
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig("big", 3), 3);
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig("real", 3), 3);
  EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("real", 1), 2.5f);
  EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("float_text", 1), 1.0f);
  EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("huge", 1), 1.0f);
  // The default is true in both bool reads, so false can only come from the parsed text, while
  // "maybe" falls back to true.
  EXPECT_FALSE(TamberRemoteConfig::GetBoolConfig("flag", true));
  EXPECT_TRUE(TamberRemoteConfig::GetBoolConfig("bool_text", true));
  // A JSON number reads as text too, so 5 serves both GetIntConfig and GetStringConfig.
  EXPECT_EQ(TamberRemoteConfig::GetStringConfig("num", "x"), "5");
  EXPECT_EQ(TamberRemoteConfig::GetStringConfig("word", "x"), "hello");
  // Absent keys: each call site's own default.
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigShowRateGame,
                                             remote_default::kConfigShowRateGameWinScreen),
            4);
  EXPECT_EQ(TamberRemoteConfig::GetIntConfig(remote_key::kConfigShowRateGame,
                                             remote_default::kConfigShowRateGameRewardPopup),
            1000);
  EXPECT_TRUE(TamberRemoteConfig::GetBoolConfig(remote_key::kConfigCheckInternet,
                                                remote_default::kConfigCheckInternet));
}

TEST(InfoInterAdsTest, RemoteRuleIsReadSafely) {
  const auto fallback = InfoInterAds::FromJson(remote_default::kConfigDisplayAdsStartGame);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->TurnOn, 0) << "with no remote value the rule is off";
  EXPECT_EQ(fallback->Configs, (std::vector<int>{2, 1, 1, 5}));
  // Each case is rejected as a whole: one string among the Configs numbers or a TurnOn beyond the
  // int range yields no rule, not a rule with the bad part dropped.
  for (const char* bad : {"", "not json", "[1,2]", R"({"TurnOn":"1"})", R"({"TurnOn":1,"Configs":[1,"2"]})",
                          R"({"TurnOn":1,"Configs":{}})", R"({"TurnOn":99999999999})"}) {
    EXPECT_FALSE(InfoInterAds::FromJson(bad).has_value()) << bad;
  }
  // An odd count is not a parsing error; all three values are kept, and whoever reads them as
  // pairs has to cope with the last one.
  const auto odd = InfoInterAds::FromJson(R"({"TurnOn":1,"Configs":[3,1,2]})");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->Configs.size(), 3u);
}

}  // namespace
}  // namespace game
