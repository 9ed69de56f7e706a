// LevelConstraint: where each level type's scenes start in the build list.
#pragma once

#include <vector>

#include "data/level_type.h"

namespace game {

/// The build's scene order: for each level type (in type order) the build index of its first scene,
/// or -1 when the type has no scene. A type's scenes run up to the next type that has scenes (the
/// last ones up to the end of the build).
class LevelConstraint {
 public:
  LevelConstraint() = default;
  LevelConstraint(std::vector<int> startIndexes, int buildSceneCount = -1)
      : startIndexes(std::move(startIndexes)), buildSceneCount_(buildSceneCount) {}

  /// The entry for the type (-1 when the list has none for it).
  int GetStartIndex(LevelType type) const;
  /// Number of scene variants of the type: -1 when it has no scene, never negative otherwise.
  int GetLevelCount(LevelType type) const;
  /// The smallest entry, computed once and cached (-1 while not computed).
  int GetStartIndex() const;
  /// Scenes in the build; taken from the running world unless fixed at construction.
  int BuildSceneCount() const;

  std::vector<int> startIndexes;
  std::vector<int> bonusStep{5};

 private:
  int buildSceneCount_ = -1;
  mutable int startIndex_ = -1;
};

}  // namespace game
