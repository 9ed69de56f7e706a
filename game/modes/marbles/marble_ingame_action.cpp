// MarbleIngameAction: one frame of play.
#include "modes/marbles/marble_ingame_action.h"

#include "eng/core/log.h"
#include "modes/marbles/level_marble_manager.h"

namespace game {

// Drives play by passing each state update on to the level's OnUpdateInGame, looking the level up
// again every frame and doing nothing once it is gone.
MarbleIngameAction::MarbleIngameAction(FSMState* owner, LevelMarbleManager* level)
    : FSMAction(owner), level_(level) {}

void MarbleIngameAction::OnEnter() {
  FSMAction::OnEnter();
  eng::Log::Info("ingame marble");
}

void MarbleIngameAction::OnUpdate() {
  FSMAction::OnUpdate();
  if (LevelMarbleManager* level = level_.Get()) level->OnUpdateInGame();
}

}  // namespace game
