// MarbleReviveAction: back into play after a revive — the play pose, a fresh attempt, play again.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/fsm_action.h"

namespace game {

class LevelMarbleManager;

/// Earlier marbles stay where they lie and still count at the end of the new attempt.
class MarbleReviveAction : public FSMAction {
 public:
  MarbleReviveAction(FSMState* owner, LevelMarbleManager* level);
  std::string ToString() const override { return "MarbleReviveAction"; }
  void OnEnter() override;

 private:
  eng::Ref<LevelMarbleManager> level_;
};

}  // namespace game
