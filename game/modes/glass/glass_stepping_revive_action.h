// GlassSteppingReviveAction: the player back on the bridge one row before the one it fell through,
// the hint replayed from there, and play again on its first jump.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/fsm_action.h"

namespace eng {
class Transform;
}

namespace game {

class GSPlayer;
class GlassBridge;

class GlassSteppingReviveAction : public FSMAction {
 public:
  GlassSteppingReviveAction(FSMState* owner, eng::Transform* cameraStartPosition, GlassBridge* bridge,
                            GSPlayer* player);
  std::string ToString() const override { return "GlassSteppingReviveAction"; }

  void OnEnter() override;
  void OnUpdate() override;

 private:
  eng::Ref<eng::Transform> cameraStartPosition_;
  eng::Ref<GlassBridge> glassBridge_;
  eng::Ref<GSPlayer> player_;
};

}  // namespace game
