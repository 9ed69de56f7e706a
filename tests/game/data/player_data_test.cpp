// Player data: stored keys and defaults, the coin/key facade, unlock-equips, stats and date-times.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/date_time.h"
#include "data/player_data_manager.h"
#include "data/profile.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/platform/preferences.h"

namespace game {
namespace {

// Runs the player data manager, profile, level record and stats against an in-memory store, so
// that a test can read the raw keys a setter writes or plant raw text for a getter to decode.
// SetUp opens the store, installs it behind the global preferences and then adds the manager to an
// object; TearDown uninstalls it. The date-time test needs none of this and checks the stored text
// form, the range it accepts and the seconds elapsed on a fake clock.
class PlayerData : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = eng::KeyValueStore::OpenInMemory();
    ASSERT_TRUE(opened);
    store_.emplace(std::move(opened).Value());
    // Preferences keeps a pointer to this store, so it is installed before the manager that reads
    // through it is created.
    eng::Preferences::Install(&*store_);
    data_ = eng::CreateObject("data")->AddComponent<PlayerDataManager>();
  }
  // Members are destroyed in reverse order, so store_ goes before world_ and the manager living in
  // it. Clearing the pointer first keeps preferences from referring to a destroyed store.
  void TearDown() override { eng::Preferences::Install(nullptr); }
  eng::KeyValueStore& Store() { return *store_; }

  eng::World world_;
  std::optional<eng::KeyValueStore> store_;
  PlayerDataManager* data_ = nullptr;
};

TEST_F(PlayerData, FirstLaunchDefaults) {
  EXPECT_EQ(data_->GetGold(), 0);
  EXPECT_EQ(data_->GetKey(), 0);
  EXPECT_TRUE(data_->GetSoundSetting());
  EXPECT_TRUE(data_->GetMusicSetting());
  for (TypeEquipment t : {TypeEquipment::Mask, TypeEquipment::Hat, TypeEquipment::Skin, TypeEquipment::Pet}) {
    // -1 is the answer for a slot with nothing equipped.
    EXPECT_EQ(data_->GetIdEquipSkin(t), -1);
  }
  EXPECT_TRUE(data_->GetFreeSpin());
  EXPECT_EQ(PlayerDataManager::GetRLGLLevelDifficulty(), 1);
  EXPECT_EQ(PlayerDataManager::GetNTFLevelDifficulty(), 0);
  EXPECT_EQ(PlayerDataManager::GetSurvivorCount(), 1);
  EXPECT_FLOAT_EQ(data_->GetRatioDiffGameTug(), 1.0f);
  EXPECT_FLOAT_EQ(data_->GetTimeMovePointPaperHit(), 0.5f);
  // The argument is the caller's own default, returned here because no count is stored yet.
  EXPECT_EQ(data_->GetBridgeGlassCount(7), 7);
  EXPECT_TRUE(data_->GetFirstPlayMarble());
  EXPECT_EQ(data_->GetTargetGameMarble(), 1);
  DataLevel record = data_->GetDataLevel(LevelConstraint({2, 3, 4, 5, 6, 7, 8, 9}, 10));
  EXPECT_EQ(record.DisplayLevel(), 1);
  EXPECT_EQ(record.LevelType(), LevelType::RedLightGreenLight);
}

TEST_F(PlayerData, SettersWriteTheExactKeys) {
  // One row pairs a setter with the raw key and integer it must leave in the store. The key names
  // belong to the saved data: after a rename, values already saved would be missed and read as
  // defaults.
  struct Case {
    std::function<void()> set;
    const char* key;
    int value;
  };
  // Switches are stored as 0 or 1. Some keys are put together from parts: skin type Hat and id 3
  // give DataTypeSkinHat3, and the level type leads in Candy_ads.
  const Case cases[] = {
      {[&] { data_->SetGold(42); }, "GOLD", 42},
      {[&] { data_->SetKey(2); }, "KEY", 2},
      {[&] { data_->SetNoAds(); }, "NoAds", 1},
      {[&] { data_->SetSoundSetting(false); }, "SoundSetting", 0},
      {[&] { data_->SetMusicSetting(false); }, "MusicSetting", 0},
      {[&] { PlayerDataManager::SetLevelAds(LevelType::Candy); }, "Candy_ads", 1},
      {[&] { data_->SetUnlockSkin(TypeEquipment::Hat, 3); }, "DataTypeSkinHat3", 1},
      {[&] { data_->SetNumberWatchVideoSkin(TypeEquipment::Pet, 12, 2); }, "DataNumberWatchVideoPet12", 2},
      {[&] { data_->SetCurrentIndexRewardEndGame(4); }, "CurrentRewardEndGame", 4},
      {[&] { data_->SetProcessReceiveRewardEndGame(2); }, "ProcessReceiveEndGame", 2},
      {[&] { data_->SetNumberWatchDailyVideo(1); }, "NumberWatchDailyVideo", 1},
      {[&] { data_->SetFreeSpin(false); }, "FreeSpin", 0},
      {[&] { data_->SetNumberWatchVideoSpin(5); }, "NumberWatchVideoSpin", 5},
      {[&] { PlayerDataManager::SetRLGLLevelDifficulty(3); }, "RLGLLevelDifficulty", 3},
      {[&] { PlayerDataManager::SetNTFLevelDifficulty(2); }, "NTFLevelDifficulty", 2},
      {[&] { PlayerDataManager::SetSurvivalCount(9); }, "SurvivorCount", 9},
      {[&] { data_->SetDiffGameTug(4); }, "DiffGameTug", 4},
      {[&] { data_->SetBridgeGlassCount(11); }, "GlassCount", 11},
      {[&] { data_->SetFirstPlayMarble(); }, "FirstPlayMarble", 1},
      {[&] { data_->SetTargetGameMarble(6); }, "TargetGameMarble", 6},
  };
  for (const Case& c : cases) {
    c.set();
    // No row expects -99, so a key that was never written cannot pass by accident.
    EXPECT_EQ(Store().GetInt(c.key, -99), c.value) << c.key;
  }
  // Unlocking equips; the flag reads back as owned.
  EXPECT_EQ(Store().GetInt("DataEquipSkinHat", -99), 3);
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Hat, 3));
  EXPECT_TRUE(PlayerDataManager::GetLevelAds(LevelType::Candy));
  // The stored flag and the getter are opposites: 1 is written once the first play is over, and
  // the getter then says false.
  EXPECT_FALSE(data_->GetFirstPlayMarble());
  data_->SetRatioDiffGameTug(1.5f);
  // 1.5 has an exact binary form, so it survives the step from float to double unchanged.
  EXPECT_DOUBLE_EQ(Store().GetDouble("RatioDiffGameTug", 0), 1.5);
}

TEST_F(PlayerData, VideoFlagNeedsExactlyOne) {
  (void)Store().SetInt("Tug_ads", 2);
  // The flag is compared with 1, so another non-zero number does not count as set.
  EXPECT_FALSE(PlayerDataManager::GetLevelAds(LevelType::Tug));
}

TEST_F(PlayerData, ProfileNotifiesCoinsAlwaysAndKeysOnlyOneAtATime) {
  Profile profile(data_);
  std::vector<TypeItem> heard;
  data_->actionUITop.Add([&](TypeItem t) { heard.push_back(t); });
  profile.AddKey(1, "end_game");
  profile.AddKey(3, "video_reward_chest_key");
  profile.AddKey(-3, "chest");
  profile.AddGold(-50, "shop_skin_1");
  // Adding one key and changing the gold are heard; adding three keys or taking three away changes
  // the count silently.
  EXPECT_EQ(heard, (std::vector<TypeItem>{TypeItem::Key, TypeItem::Coin}));
  EXPECT_EQ(profile.GetKey(), 1);
  // Spending is not stopped at zero: 0 - 50 is stored as it is.
  EXPECT_EQ(profile.GetGold(), -50);
}

TEST_F(PlayerData, LevelRecordAndStatsRoundTripThroughTheStore) {
  const LevelConstraint constraint({2, 3, 4, 5, 6, 7, 8, 9}, 10);
  DataLevel record = data_->GetDataLevel(constraint);
  record.IncreaseLevel();
  // Nothing was saved by hand. The record from GetDataLevel writes itself back when it changes, so
  // a second read already sees day 2.
  DataLevel again = data_->GetDataLevel(constraint);
  EXPECT_EQ(again.DisplayLevel(), 2);
  EXPECT_EQ(again.LevelType(), LevelType::Candy);

  (void)Store().SetString("Stats", R"({"upgradedLevels":{"Speed":10}})");
  Stats stats = data_->GetStats();
  // A type the stored text does not mention reads as level 0.
  EXPECT_EQ(stats.GetUpgradeLevel(Stats::Type::Money), 0);
  EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Speed), 0.2f);
  stats.Upgrade(Stats::Type::Money);
  // Upgrade saves at once, keeps the entry already there and adds the new type behind it.
  EXPECT_EQ(Store().GetString("Stats", ""), R"({"upgradedLevels":{"Speed":10,"Money":1}})");
  // The upgrade above plus these nine bring Money to level 10.
  for (int i = 0; i < 9; ++i) stats.Upgrade(Stats::Type::Money);
  EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Money), 0.1f);

  (void)Store().SetString("DataLevel2_0", "{broken");
  // Text that cannot be parsed gives a new record on day 1 instead of an error.
  EXPECT_EQ(data_->GetDataLevel(constraint).DisplayLevel(), 1);
  (void)Store().SetString("Stats", "   ");
  EXPECT_EQ(data_->GetStats().GetUpgradeLevel(Stats::Type::Speed), 0);
}

// Stored values that once wrapped, crashed or overflowed: each reads as its default or holds at its limit.
TEST_F(PlayerData, HostileStoredValuesGiveDefaultsAndCountersHoldAtTheirLimits) {
  const LevelConstraint constraint({2, 3, 4, 5, 6, 7, 8, 9}, 10);
  struct Row {
    const char* name;
    std::string record;
    int displayLevel;
    LevelType type;
  };
  // A parser that recurses once per bracket could run out of stack on this. The row expects the
  // text to be refused, so its day 4 is lost.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Two kinds of damage are told apart. A number that does not fit an int, or a value of the wrong
  // kind, drops the whole record: day 4294967296 takes Tug down with it. A readable int outside
  // its range is replaced alone: day -5 becomes 1 and Tug stays, while type 99 becomes the first
  // type and day 4 stays.
  const Row rows[] = {
      {"day as a huge real", R"({"displayLevel":1e10})", 1, LevelType::RedLightGreenLight},
      {"day beyond int", R"({"displayLevel":4294967296,"levelType":2})", 1, LevelType::RedLightGreenLight},
      {"day below one", R"({"displayLevel":-5,"levelType":2})", 1, LevelType::Tug},
      {"type this build lacks", R"({"displayLevel":4,"levelType":99})", 4, LevelType::RedLightGreenLight},
      {"key flag of another kind", R"({"displayLevel":4,"isKeyCollected":"yes"})", 1,
       LevelType::RedLightGreenLight},
      {"variant beyond int", R"({"displayLevel":4,"levelTypesIndex":{"Tug":{"currentLevel":1e300}}})", 1,
       LevelType::RedLightGreenLight},
      {"nested 100000 deep", R"({"displayLevel":4,"x":)" + deep + "}", 1, LevelType::RedLightGreenLight},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    (void)Store().SetString("DataLevel2_0", r.record);
    const DataLevel record = data_->GetDataLevel(constraint);
    EXPECT_EQ(record.DisplayLevel(), r.displayLevel);
    EXPECT_EQ(record.LevelType(), r.type);
  }

  // The last day there is stays the last day: no wrap to a negative day that would show day 1.
  (void)Store().SetString("DataLevel2_0", R"({"displayLevel":2147483647})");
  data_->GetDataLevel(constraint).IncreaseLevel();
  EXPECT_EQ(data_->GetDataLevel(constraint).DisplayLevel(), 2147483647);

  (void)Store().SetString("Stats", R"({"upgradedLevels":{"Speed":-3,"Money":2}})");
  // One negative level discards the whole set, so Money reads 0 although its own stored 2 is
  // valid.
  EXPECT_EQ(data_->GetStats().GetUpgradeLevel(Stats::Type::Money), 0);
  (void)Store().SetString("Stats", R"({"upgradedLevels":{"Money":2147483647}})");
  Stats stats = data_->GetStats();
  stats.Upgrade(Stats::Type::Money);
  // The counter holds at the largest int; adding one to it would be signed overflow, which is
  // undefined.
  EXPECT_EQ(stats.GetUpgradeLevel(Stats::Type::Money), 2147483647);

  Profile profile(data_);
  // 2147483000 + 1000 is 353 more than an int can hold, so the sum stops at 2147483647. The
  // negative case below mirrors it at the lower end.
  data_->SetGold(2147483000);
  profile.AddGold(1000, "end_game");
  EXPECT_EQ(profile.GetGold(), 2147483647);
  data_->SetGold(-2147483000);
  profile.AddGold(-1000, "shop_skin_1");
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is applied
  // only after the literal is read.
  EXPECT_EQ(profile.GetGold(), -2147483647 - 1);
  data_->SetKey(2147483647);
  profile.AddKey(3, "video_reward_chest_key");
  EXPECT_EQ(profile.GetKey(), 2147483647);
}

TEST(DateTime, FixedFormRoundTripsAndRejectsOtherForms) {
  const DateTime t{std::chrono::seconds(1766495109)};
  EXPECT_EQ(FormatDateTime(t), "2025-12-23T13:05:09Z");
  EXPECT_EQ(ParseDateTime("2025-12-23T13:05:09Z"), t);
  EXPECT_EQ(FormatDateTime(*ParseDateTime("2000-02-29T00:00:00Z")), "2000-02-29T00:00:00Z");
  // February 2025 has 28 days, so day 31 becomes 3 March, and 23:59:60 adds the last step to
  // midnight of 4 March.
  EXPECT_EQ(FormatDateTime(*ParseDateTime("2025-02-31T23:59:60Z")), "2025-03-04T00:00:00Z")
      << "a day past the month's end and a leap second roll over, as stored dates always have";
  // One second before the epoch must land on the previous day, so the split into days and time has
  // to round down, not towards zero.
  EXPECT_EQ(FormatDateTime(DateTime{std::chrono::seconds(-1)}), "1969-12-31T23:59:59Z");
  // Far outside the clock's range a date would overflow its count instead of meaning anything.
  for (const char* bad :
       {"", "12/23/2025 1:05:09 PM", "2025-12-23 13:05:09", "2025-13-01T00:00:00Z", "2025-12-23T13:05:09",
        "1013-12-31T00:53:24Z", "9999-12-31T23:59:59Z", "0000-01-01T00:00:00Z"}) {
    // The first five differ from the fixed form or name a thirteenth month; the last three have
    // the right form but lie outside the accepted range.
    EXPECT_FALSE(ParseDateTime(bad)) << bad;
  }
  // Stands in for the wall clock and is set 600 s past t, so the result does not depend on when
  // the test runs.
  eng::FakeWallClock clock(t + std::chrono::seconds(600));
  EXPECT_DOUBLE_EQ(*SecondsSince("2025-12-23T13:05:09Z"), 600.0);
  EXPECT_FALSE(SecondsSince("garbage"));
}

}  // namespace
}  // namespace game
