// GSPlayer: the player on the glass bridge — two jump buttons, the tip, and the camera that follows.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "modes/glass/gs_character.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

namespace game {

class GSPlayer : public GSCharacter {
 public:
  std::string TypeName() const override { return "GSPlayer"; }

  /// Seconds the jump buttons take to shrink away or grow back.
  static constexpr float kButtonSeconds = 0.1f;

  // [SECTION] Authored
  eng::Ref<eng::Button> btnJumpLeft;
  eng::Ref<eng::Button> btnJumpRight;
  /// The tip offer; its first child is the video badge.
  eng::Ref<eng::Button> btnTip;
  /// Local position: the camera's offset from the player; local rotation: the camera's.
  eng::Ref<eng::Transform> cameraPosition;
  float cameraSpeed = 4.0f;

  /// Jumps to that side and hides the buttons.
  void OnActionClicked(bool isLeft);
  /// Camera follow and the buttons: hidden while jumping, back once standing.
  void OnUpdate() override;
  bool Die() override;
  void ShowTip();
  /// The tip's reward: the hint replays from the next row and the tip is gone for this level.
  void OnRewardedTipVideo();
  bool NeedToWatchAds() const;
  bool ButtonsShown() const { return !isBtnTurningOff_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ScaleButtons(bool shown);

  eng::Ref<eng::Transform> camera_;
  bool isBtnTurningOff_ = true;
};

}  // namespace game
