// UiMarble: the strip of marble icons on the marble game's display — this attempt's marbles in
// throwing order, each turning gray once thrown.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/ui/sprite.h"

namespace eng {
class UIImage;
}

namespace game {

class LevelMarbleManager;

/// `listImgMarbles` holds at least five images (the most marbles an attempt can have).
class UiMarble : public eng::Behaviour {
 public:
  UiMarble() { SetCallbacks(0); }
  std::string TypeName() const override { return "UiMarble"; }

  // [SECTION] Authored
  std::vector<eng::Ref<eng::UIImage>> listImgMarbles;
  eng::Sprite spriteMarbleGray;
  eng::Ref<LevelMarbleManager> lvl;

  /// Hides every image, then shows image j with the icon of colour `ids[j]` (ids past the images or
  /// outside the level's icon list are logged and left out).
  void Init(const std::vector<int>& ids);
  /// Grays image `indexMarble - 1`, the marble just thrown.
  void UpdateUI(int indexMarble);
};

}  // namespace game
