// EndPreparationAction: no lobby panel over the ceremony.
#include "modes/finale/end_preparation_action.h"

#include "flow/game_manager.h"
#include "flow/game_ui.h"

namespace game {

void EndPreparationAction::OnEnter() {
  PreparationAction::OnEnter();
  GameManager* gm = GameManager::Instance();
  if (IGameUi* ui = gm ? gm->GetUi() : nullptr) ui->ShowLobby(false);
}

}  // namespace game
