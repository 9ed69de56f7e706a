// Level counts and start indexes from the authored scene order.
#include "data/level_constraint.h"

#include <algorithm>

#include "eng/core/world.h"

namespace game {

int LevelConstraint::GetStartIndex(LevelType type) const {
  const size_t i = static_cast<size_t>(type);
  return i < startIndexes.size() ? startIndexes[i] : -1;
}

int LevelConstraint::BuildSceneCount() const {
  if (buildSceneCount_ >= 0) return buildSceneCount_;
  const eng::World* w = eng::World::Current();
  return w ? w->SceneCountInBuild() : 0;
}

int LevelConstraint::GetLevelCount(LevelType type) const {
  const int start = GetStartIndex(type);
  if (start == -1) return -1;
  // Run to the next type that has scenes; a type without scenes (-1) in between does not end the
  // run, or the count would come out negative.
  for (size_t next = static_cast<size_t>(type) + 1; next < startIndexes.size(); ++next) {
    if (startIndexes[next] > start) return startIndexes[next] - start;
  }
  return std::max(0, BuildSceneCount() - start);
}

int LevelConstraint::GetStartIndex() const {
  if (startIndex_ == -1 && !startIndexes.empty()) {
    startIndex_ = *std::min_element(startIndexes.begin(), startIndexes.end());
  }
  return startIndex_;
}

}  // namespace game
