// GSBot: a bridge contestant that guesses its way across, never onto a panel it can see is broken.
#pragma once

#include <string>

#include "modes/glass/gs_character.h"

namespace game {

/// Released by the level's in-game action (its OnUpdate runs only from then on). The first call runs to
/// the start and jumps onto row 0 at once; after every landing it waits a random decision time.
class GSBot : public GSCharacter {
 public:
  std::string TypeName() const override { return "GSBot"; }

  float minDecisionTime = 0.5f;
  float maxDecisionTime = 3.0f;

  void OnUpdate() override;
  /// The side a bot takes for row `index`: a random one, turned over when that panel is a broken
  /// weakened one. Past the last row there is no panel, which counts as not broken.
  static bool ChooseSide(const GlassBridge& bridge, int index, bool randomLeft);
  double NextJumpTime() const { return nextJumpTime_; }

 protected:
  void Start() override;

 private:
  double nextJumpTime_ = -1.0;
  bool isFirstTimeJump_ = true;
};

}  // namespace game
