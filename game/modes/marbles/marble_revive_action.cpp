// MarbleReviveAction: the camera, the reset and the restart.
#include "modes/marbles/marble_revive_action.h"

#include "flow/game_manager.h"
#include "modes/marbles/level_marble_manager.h"

namespace game {

// On entry restores the camera, resets the attempt and then restarts the level, so play resumes on
// the new marbles and full clock; without a level, nothing restarts.
MarbleReviveAction::MarbleReviveAction(FSMState* owner, LevelMarbleManager* level)
    : FSMAction(owner), level_(level) {}

void MarbleReviveAction::OnEnter() {
  FSMAction::OnEnter();
  LevelMarbleManager* level = level_.Get();
  if (!level) return;
  level->SetPosCamStart();
  level->Reset();
  if (GameManager* gm = GameManager::Instance()) gm->StartCurrentLevel();
}

}  // namespace game
