// RLGLEndGameAction: the red-light end of a level — the display goes, the camera settles on a win and
// the offers slide away.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "flow/fsm_action.h"

namespace eng {
class Object;
}

namespace game {

class RLGLManager;

class RLGLEndGameAction : public FSMAction {
 public:
  /// @param turnOffObjects hidden while the end-game state lasts (the clock display, the alive
  ///        counter and the light indicator)
  RLGLEndGameAction(FSMState* owner, RLGLManager* manager, std::vector<eng::Ref<eng::Object>> turnOffObjects);
  std::string ToString() const override { return "RLGLEndGameAction"; }

  /// Hides the display; on a win the camera stops following and sinks 6 units over 1.5 s; the
  /// extra-time and doll-explosion buttons slide off screen.
  void OnEnter() override;
  /// Shows again whichever of the hidden objects still exist.
  void OnExit() override;

 private:
  eng::Ref<RLGLManager> manager_;
  std::vector<eng::Ref<eng::Object>> turnOffObjects_;
};

}  // namespace game
