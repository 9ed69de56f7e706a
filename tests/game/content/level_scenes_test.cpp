// The build list: level variants grouped by type in season order, and the start of each type.
#include "content/level_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_level.h"

namespace game {
namespace {

// Checks how MakeBuildList lays out scenes and how a DataLevel record walks that layout. Scenes
// made by Named have a null builder, since only names and indexes are compared and none is loaded.
// The shipped sets are first checked for rising start indexes, then played through for three
// seasons with a record built on the same list.
eng::SceneDef Named(const char* name) {
  return {name, nullptr};
}

TEST(BuildListTest, GroupsVariantsByTypeAndMarksTypesWithoutScenes) {
  const BuildList list = MakeBuildList(
      Named("Main"), Named("Lobby"),
      {{LevelType::Tug, {Named("Tug1")}}, {LevelType::RedLightGreenLight, {Named("Red1"), Named("Red2")}}});
  std::vector<std::string> names;
  for (const auto& s : list.scenes) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Main", "Lobby", "Red1", "Red2", "Tug1"}));
  // Positions follow LevelType, not the order of the input: the first type starts at 2, Candy has
  // none, and Tug starts at 4 behind the two Red scenes.
  EXPECT_EQ(list.constraint.startIndexes, (std::vector<int>{2, -1, 4, -1, -1, -1, -1, -1}));
}

TEST(BuildListTest, EveryDayOfTheShippedSeasonIsItsOwnGame) {
  const BuildList list = MakeBuildList(Named("Main"), Named("Lobby"), ShippedLevelScenes());
  ASSERT_EQ(list.constraint.startIndexes.size(), static_cast<size_t>(kLevelTypeCount));
  // Starting from the lobby's index 1 makes the first type begin at 2 or later, and a -1 anywhere
  // fails as well.
  int previous = 1;
  for (size_t type = 0; type < list.constraint.startIndexes.size(); ++type) {
    const int start = list.constraint.startIndexes[type];
    EXPECT_GT(start, previous) << LevelTypeName(static_cast<LevelType>(type))
                               << " has scenes of its own, in order";
    previous = start;
  }
}

TEST(BuildListTest, EachSeasonOfTheShippedGamePlaysTheNextVariantOfEveryType) {
  // Every game won: season s plays variant s of each type (counting round), one variant a season.
  const std::vector<LevelSceneSet> shipped = ShippedLevelScenes();
  const BuildList list = MakeBuildList(Named("Main"), Named("Lobby"), shipped);
  LevelConstraint constraint(list.constraint.startIndexes, static_cast<int>(list.scenes.size()));
  DataLevel record(constraint);
  bool someTypeHasTwo = false;
  for (int season = 1; season <= 3; ++season) {
    for (int day = 0; day < kLevelTypeCount; ++day) {
      // Read the type before the build index: GetBuildIndex can move the record on to the next
      // type when this one has no scenes.
      const LevelType type = record.LevelType();
      const auto own = std::find_if(shipped.begin(), shipped.end(),
                                    [type](const LevelSceneSet& set) { return set.type == type; });
      const int index = record.GetBuildIndex();
      ASSERT_GE(index, 2);
      if (own != shipped.end() && !own->variants.empty()) {
        // With two variants, seasons 1, 2 and 3 expect positions 0, 1 and 0.
        const size_t count = own->variants.size();
        someTypeHasTwo = someTypeHasTwo || count > 1;
        EXPECT_EQ(list.scenes[static_cast<size_t>(index)].name,
                  own->variants[static_cast<size_t>(season - 1) % count].name)
            << "season " << season << ", " << LevelTypeName(type);
      }
      record.IncreaseLevel();
    }
  }
  // If each type had a single variant, the remainder above would be 0 every time and the rotation
  // would go untested.
  EXPECT_TRUE(someTypeHasTwo) << "the shipped game has a type with a second variant";
}

}  // namespace
}  // namespace game
