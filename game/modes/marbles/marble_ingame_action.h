// MarbleIngameAction: the marble level in play — every frame the level's input, clock and counter.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/fsm_action.h"

namespace game {

class LevelMarbleManager;

class MarbleIngameAction : public FSMAction {
 public:
  MarbleIngameAction(FSMState* owner, LevelMarbleManager* level);
  std::string ToString() const override { return "MarbleIngameAction"; }

  void OnEnter() override;
  void OnUpdate() override;

 private:
  eng::Ref<LevelMarbleManager> level_;
};

}  // namespace game
