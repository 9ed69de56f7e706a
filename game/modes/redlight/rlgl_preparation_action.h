// RLGLPreparationAction: waits on the red-light field until the player first touches the joystick.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/base_actions.h"

namespace eng {
class Joystick;
}

namespace game {

class RLGLPreparationAction : public PreparationAction {
 public:
  using PreparationAction::PreparationAction;
  std::string ToString() const override { return "RLGLPreparationAction"; }

  /// The UI's "Movement" joystick (found by name when unset).
  eng::Ref<eng::Joystick> joystick;

  /// Hides the tutorial hand.
  void OnExit() override;

 protected:
  /// The joystick is touched (its distance is above 0).
  bool CheckStartCondition() override;
};

}  // namespace game
