// CandyInGameAction: cutting — the zoom onto the chosen candy, the needle under the finger that cracks
// the piece it touches, and the clock.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "flow/countdown_clock.h"
#include "flow/fsm_action.h"

namespace eng {
class Collider;
}

namespace game {

class Candy;
class CandyLevelManager;

/// Every frame while the finger (or left button) is down, after the zoom: a ray from the main camera
/// through the pointer moves the needle's target to where it meets the "Water" plane over the candy
/// (up to kRayLength), and the intact piece it meets on "Objects" (up to kRayLength) is poked and cracks.
/// One piece a frame at most; there is no cutting line.
class CandyInGameAction : public FSMAction {
 public:
  static constexpr float kRayLength = 100.0f;
  /// The zoom: camera move and turn, then the lift after a pause, seconds.
  static constexpr float kZoomSeconds = 0.5f;
  static constexpr float kRaiseDelay = 1.0f;
  static constexpr float kRaiseSeconds = 0.5f;
  static constexpr float kOfferSlideSeconds = 0.1f;
  /// Where the needle waits before the first touch, from its rest position (x and z), world units.
  static constexpr float kNeedleAway = 8.0f;

  CandyInGameAction(FSMState* owner, CandyLevelManager* level);
  std::string ToString() const override { return "CandyInGameAction"; }

  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  /// Moves the camera onto the candy, lifts it out of its box and opens the lid; input starts after.
  void ZoomToCandy();
  /// The cutting input of one frame.
  void HitCandy();

  float TimeCountDown() const { return clock_.Seconds(); }
  /// At 10 s or more the clock turns white, both alarms are re-armed and their sounds stop.
  void SetTimeCountDown(float seconds);
  const CountdownClock& Clock() const { return clock_; }
  bool IsDoneSettingUp() const { return isDoneSettingUp_; }
  Candy* PickedCandy() const { return pickedCandy_.Get(); }
  /// How many times the action has been left (each exit is one).
  int ExitCount() const { return exitCount_; }
  const eng::Vec3& CameraOffset() const { return cameraOffset_; }

 private:
  CandyLevelManager* Level() const { return level_.Get(); }

  eng::Ref<CandyLevelManager> level_;
  CountdownClock clock_;
  eng::Vec3 knifeRestPosition_{0.0f};
  eng::Vec3 cameraOffset_{0.0f};
  eng::Vec3 cameraEulerAngles_{0.0f};
  bool isDoneSettingUp_ = false;
  eng::Ref<eng::Collider> lastCollider_;
  eng::Ref<Candy> pickedCandy_;
  int exitCount_ = 0;
};

}  // namespace game
