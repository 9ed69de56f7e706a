// CandyReviveAction: back to cutting after a revive — the candy repaired, the camera over it, the
// player's character hidden again.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/fsm_action.h"

namespace game {

class CandyLevelManager;

/// On entry: the chosen box shows again and its candy is repaired from the drawn shape (cracked inside
/// pieces back, cracked outside pieces shown), at least 10 s on the clock, the in-game action back in
/// its state, the result open, the character alive and hidden, then play resumes (the in-game entry
/// sets the clock to the full length and zooms in again).
class CandyReviveAction : public FSMAction {
 public:
  CandyReviveAction(FSMState* owner, CandyLevelManager* level);
  std::string ToString() const override { return "CandyReviveAction"; }
  void OnEnter() override;

 private:
  eng::Ref<CandyLevelManager> level_;
};

}  // namespace game
