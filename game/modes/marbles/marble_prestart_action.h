// MarblePrestartAction: the marble level before play — the hint shows, the clock and the aim already
// run, and the first touch starts the level.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/base_actions.h"

namespace game {

class LevelMarbleManager;

/// The first press of the frame hides the hint and starts play; that press also begins an aim.
class MarblePrestartAction : public PreparationAction {
 public:
  MarblePrestartAction(FSMState* owner, LevelMarbleManager* level);
  std::string ToString() const override { return "MarblePrestartAction"; }

  void OnEnter() override;
  void OnUpdate() override;

 protected:
  bool CheckStartCondition() override;

 private:
  eng::Ref<LevelMarbleManager> level_;
};

}  // namespace game
