// RLGLPreparationAction: the first touch of the joystick starts the level.
#include "modes/redlight/rlgl_preparation_action.h"

#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "flow/game_ui.h"

namespace game {

bool RLGLPreparationAction::CheckStartCondition() {
  if (!joystick) joystick = eng::Joystick::Find("Movement");
  return joystick && joystick->Distance() > 0.0f;
}

void RLGLPreparationAction::OnExit() {
  PreparationAction::OnExit();
  GameManager* gm = GameManager::Instance();
  if (IGameUi* ui = gm ? gm->GetUi() : nullptr) ui->ActiveTutHand(false);
}

}  // namespace game
