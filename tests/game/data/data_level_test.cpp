// Level record: season order, variant wrap, skipped types, day/season numbers and the stored form.
#include <gtest/gtest.h>

#include "data/data_level.h"
#include "eng/core/log.h"

namespace game {
namespace {

// Build: 0 main, 1 lobby, then RLGL x2 (2,3), Candy 4, Tug 5, Paper 6, Marble 7, Glass 8, NTF 9, Finale 10.
LevelConstraint FullBuild() {
  // A type's variants reach up to the next type's start, here 4 - 2 = 2 for the first type. The
  // last type has no successor, so the total closes it: 11 - 10 = 1.
  return LevelConstraint({2, 4, 5, 6, 7, 8, 9, 10}, 11);
}

TEST(DataLevel, SeasonCyclesTypesAndAdvancesVariants) {
  DataLevel record(FullBuild());
  EXPECT_EQ(record.LevelType(), LevelType::RedLightGreenLight);
  EXPECT_EQ(record.DisplayLevel(), 1);
  EXPECT_EQ(record.GetBuildIndex(), 2);
  // One advance per day, from Candy to the last type of the season.
  const int expected[] = {4, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 7; ++i) {
    record.IncreaseLevel();
    EXPECT_EQ(record.GetBuildIndex(), expected[i]) << "advance " << i + 1;
  }
  // The eighth advance comes round to the first type. Its variant went from 1 to 2 when it was
  // left, so the index is 2 + 2 - 1 = 3, and the day is 1 + 8 = 9.
  record.IncreaseLevel();
  EXPECT_EQ(record.LevelType(), LevelType::RedLightGreenLight);
  EXPECT_EQ(record.DisplayLevel(), 9);
  EXPECT_EQ(record.GetCurrentLevel(), 2);
  EXPECT_EQ(record.GetBuildIndex(), 3);
  EXPECT_EQ(record.GetSeason(), 2);
  // Candy has one scene: its variant stays 1 for good.
  record.IncreaseLevel();
  EXPECT_EQ(record.GetCurrentLevel(), 1);
  EXPECT_EQ(record.GetBuildIndex(), 4);
}

TEST(DataLevel, SeasonNumberByDay) {
  // The pairs sit on both sides of each season's edge. A season is eight days, so day 8 still
  // belongs to season 1 and day 9 opens season 2.
  const std::pair<int, int> cases[] = {{1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
  for (auto [day, season] : cases) {
    DataLevel record(FullBuild());
    // A new record is already on day 1, so reaching a day takes one advance fewer than its number.
    for (int d = 1; d < day; ++d) record.IncreaseLevel();
    EXPECT_EQ(record.GetSeason(), season) << "day " << day;
  }
}

TEST(DataLevel, TypeWithoutScenesIsSkippedAndCountsStayPositive) {
  // Candy has no scene; RLGL's two variants must still be counted up to Tug's start, not to -1.
  LevelConstraint constraint({2, -1, 4, 5, 6, 7, 8, 9}, 10);
  EXPECT_EQ(constraint.GetLevelCount(LevelType::RedLightGreenLight), 2);
  // A type without scenes answers -1 rather than 0, so callers must not use the count as a divisor
  // or a size unchecked.
  EXPECT_EQ(constraint.GetLevelCount(LevelType::Candy), -1);
  EXPECT_EQ(constraint.GetLevelCount(LevelType::EndSeason), 1);
  DataLevel record(constraint);
  record.IncreaseLevel();  // RLGL -> Candy
  EXPECT_EQ(record.LevelType(), LevelType::Candy);
  // Asking for the index changes the record: Candy has no scene, so it moves on to Tug and returns
  // Tug's start, 4. That is why the type is checked both before and after this call.
  EXPECT_EQ(record.GetBuildIndex(), 4);
  EXPECT_EQ(record.LevelType(), LevelType::Tug);
  // RLGL really reaches its second variant next season.
  DataLevel second(constraint);
  // No index is asked for on the way, so nothing is skipped and eight advances make exactly one
  // season.
  for (int i = 0; i < 8; ++i) second.IncreaseLevel();
  EXPECT_EQ(second.GetBuildIndex(), 3);
}

TEST(DataLevel, TwoNeighbouringTypesWithoutScenesGiveNoScene) {
  LevelConstraint constraint({2, -1, -1, 3, 4, 5, 6, 7}, 8);
  DataLevel record(constraint);
  record.IncreaseLevel();
  // Only one type is skipped per call. From Candy the record gets as far as Tug, which has no
  // scene either, so the answer is -1 and not Paper's 3.
  EXPECT_EQ(record.GetBuildIndex(), -1);
}

TEST(DataLevel, StoredVariantBeyondTheBuildWrapsToOne) {
  DataLevel record(FullBuild());
  // The build holds two variants of this type, so a stored 5 has no scene behind it.
  record.Info(LevelType::RedLightGreenLight).currentLevel = 5;
  eng::LogCapture log;
  EXPECT_EQ(record.GetBuildIndex(), 2);
  // The wrap is written back to the record, not just applied to the returned index.
  EXPECT_EQ(record.GetCurrentLevel(), 1);
}

TEST(DataLevel, StoredFormIsExact) {
  DataLevel record(FullBuild());
  record.IncreaseLevel();
  // The variant advances as a type is left, so the first type already stores currentLevel 2 while
  // the day has only reached 2. The types not yet left still hold the lowest int as maxLevel.
  const std::string expected = R"({"levelType":1,"displayLevel":2,"isKeyCollected":false,"levelTypesIndex":{)"
                               R"("RedLightGreenLight":{"levelType":0,"currentLevel":2,"maxLevel":2},)"
                               R"("Candy":{"levelType":1,"currentLevel":1,"maxLevel":-2147483648},)"
                               R"("Tug":{"levelType":2,"currentLevel":1,"maxLevel":-2147483648},)"
                               R"("Paper":{"levelType":3,"currentLevel":1,"maxLevel":-2147483648},)"
                               R"("MarbleThrowing":{"levelType":4,"currentLevel":1,"maxLevel":-2147483648},)"
                               R"("GlassStepping":{"levelType":5,"currentLevel":1,"maxLevel":-2147483648},)"
                               R"("NightTimeFight":{"levelType":6,"currentLevel":1,"maxLevel":-2147483648},)"
                               R"("EndSeason":{"levelType":7,"currentLevel":1,"maxLevel":-2147483648}}})";
  EXPECT_EQ(record.ToJson(), expected);
  auto back = DataLevel::FromJson(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), expected);
  // The level printed is 1 although displayLevel is 2, so this text does not show the day.
  EXPECT_EQ(back->ToString(), "level: 1, levelType: Candy");
}

TEST(DataLevel, OlderRecordsGainMissingTypesAndGarbageIsRejected) {
  auto old = DataLevel::FromJson(
      R"({"levelType":2,"displayLevel":3,"isKeyCollected":true,"levelTypesIndex":{"Tug":{"levelType":2,"currentLevel":1,"maxLevel":1}}})");
  ASSERT_TRUE(old);
  // The stored text names one type; the other seven are filled in, each of them ready to be looked
  // up by Info.
  EXPECT_EQ(old->LevelTypesIndex().size(), 8u);
  EXPECT_EQ(old->Info(LevelType::GlassStepping).currentLevel, 1);
  EXPECT_TRUE(old->IsKeyCollected());
  EXPECT_FALSE(DataLevel::FromJson("not json"));
  EXPECT_FALSE(DataLevel::FromJson("[1,2]"));
  // A field of the wrong kind rejects the whole record instead of just that field.
  EXPECT_FALSE(DataLevel::FromJson(R"({"displayLevel":"x"})"));
}

TEST(DataLevel, MissingConstraintLogsAndUsesEmptyDefault) {
  DataLevel record;
  eng::LogCapture log;
  EXPECT_EQ(record.GetBuildIndex(), -1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "_levelConstraint is not set, using default value!"));
}

TEST(DataLevel, EveryChangeSaves) {
  DataLevel record(FullBuild());
  int saves = 0;
  record.SetSaver([&](const DataLevel&) { ++saves; });
  record.SetIsKeyCollected(true);
  EXPECT_EQ(saves, 1);
  record.IncreaseLevel();
  // A lower bound, because one advance changes several fields and may save more than once.
  EXPECT_GE(saves, 2);
  // A collected key counts for its own day only; advancing clears it.
  EXPECT_FALSE(record.IsKeyCollected());
}

}  // namespace
}  // namespace game
