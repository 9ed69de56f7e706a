// UiChoosePosition: the screen before the tug of war that offers the safest place in the player's team
// (the back of the rope) — free before this game has ended once, a rewarded video after that.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
}

namespace game {

class LevelModeTugManager;

class UiChoosePosition : public UICanvas {
 public:
  /// Wait before the new place is taken, seconds.
  static constexpr float kTakeDelay = 0.2f;

  UiChoosePosition() { SetCallbacks(0); }
  std::string TypeName() const override { return "UiChoosePosition"; }

  // [SECTION] Authored
  /// Child 0 the label, child 1 the video badge.
  eng::Ref<eng::Button> btnAccept;
  eng::Ref<eng::Button> btnNoThanks;
  eng::Ref<LevelModeTugManager> lvlManager;

  bool NeedToWatchAds() const;
  void OnClickBtnAccept();
  void OnClickBtnNoThanks();
  /// Reward callback: takes the place when the reward came (or the screen still waits for it).
  void OnReward(int x);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void TakePosition();
  void Close();
  bool taking_ = false;
};

}  // namespace game
