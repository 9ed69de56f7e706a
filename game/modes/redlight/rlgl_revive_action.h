// RLGLReviveAction: brings a new player in where the last one died and goes back to play.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/fsm_action.h"

namespace game {

class RLGLManager;

class RLGLReviveAction : public FSMAction {
 public:
  RLGLReviveAction(FSMState* owner, RLGLManager* manager);
  std::string ToString() const override { return "RLGLReviveAction"; }

  /// Spawns the player template at the death point (it registers itself and is invincible for its
  /// first second), the camera follows, play resumes on the same clock and light phase, and the
  /// banners and offers come back.
  void OnEnter() override;

 private:
  eng::Ref<RLGLManager> manager_;
};

}  // namespace game
