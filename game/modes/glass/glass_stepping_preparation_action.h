// GlassSteppingPreparationAction: before play — the camera on the whole bridge, and the first tap
// showing the safe path once ("REMEMBER!").
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/base_actions.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng

namespace game {

class GlassBridge;

/// Play starts once the player has tapped and the hint over the whole bridge has finished.
class GlassSteppingPreparationAction : public PreparationAction {
 public:
  GlassSteppingPreparationAction(FSMState* owner, GlassBridge* bridge, eng::Text* tapToPlayText,
                                 eng::Transform* cameraStartPosition);
  std::string ToString() const override { return "GlassSteppingPreparationAction"; }

  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  bool IsReadied() const { return isReadied_; }
  /// The first tap: the hint from row 0 and the prompt reads "REMEMBER!".
  void Ready();

 protected:
  bool CheckStartCondition() override;

 private:
  eng::Ref<GlassBridge> glassBridge_;
  eng::Ref<eng::Text> tapToPlayText_;
  eng::Ref<eng::Transform> cameraStartPosition_;
  bool isReadied_ = false;
};

}  // namespace game
