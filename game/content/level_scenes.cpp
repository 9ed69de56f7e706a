// Build list assembly: level variants grouped by type in season order, and their start indexes.
#include "content/level_scenes.h"

#include <algorithm>

namespace game {

// Flattens the level sets into one scene list behind main and lobby, sorted by type, and records
// where each type begins; sets of the same type keep their given order.
BuildList MakeBuildList(eng::SceneDef mainScene, eng::SceneDef lobbyScene,
                        std::vector<LevelSceneSet> levels) {
  BuildList list;
  list.scenes.push_back(std::move(mainScene));
  list.scenes.push_back(std::move(lobbyScene));
  std::stable_sort(levels.begin(), levels.end(),
                   [](const LevelSceneSet& a, const LevelSceneSet& b) { return a.type < b.type; });
  std::vector<int> starts(kLevelTypeCount, -1);
  for (LevelSceneSet& set : levels) {
    if (set.variants.empty()) continue;
    int& start = starts[static_cast<size_t>(set.type)];
    // Only a type's first non-empty set fixes its start. If the first type has three scenes, it
    // starts at 2 and the next at 5.
    if (start < 0) start = static_cast<int>(list.scenes.size());
    for (eng::SceneDef& def : set.variants) list.scenes.push_back(std::move(def));
  }
  list.constraint = LevelConstraint(std::move(starts));
  return list;
}

}  // namespace game
