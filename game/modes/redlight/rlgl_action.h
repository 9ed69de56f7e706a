// RLGLAction: the red-light in-game action — the game clock, the light cycle, the banners and the
// per-frame update of every contestant.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/tween/tween_sequence.h"
#include "flow/fsm_action.h"

namespace eng {
class Object;
class Text;
class TextMesh;
class UIImage;
}  // namespace eng

namespace game {

class Doll;
class RLGLCharacter;
class RLGLManager;
class RedLightGreenLight;
struct RLGLRule;

/// What the action works on; the level manager hands it over at creation. Every reference may be
/// missing: the action then skips what needs it.
struct RLGLActionParts {
  eng::Ref<eng::TextMesh> txtTime;
  eng::Ref<eng::Text> txtTimeUGUI;
  eng::Ref<eng::Text> txtCount;
  eng::Ref<eng::UIImage> imgGreenLight;
  eng::Ref<eng::UIImage> imgRedLight;
  eng::Ref<RedLightGreenLight> redLightGreenLight;
};

/// Attached to the in-game and the end-game states, so the doll and the contestants keep going
/// after the result. Light cycle (R = the doll's `Rotation` clip length, S = the phrase's authored
/// length): green for S + R the first time and R + S + R afterwards, the last `prepareRedLightTime`
/// of it a warning (blink, head turned, red lamps and banner); then red for `Rule.RedTime`, held
/// while the doll still has targets queued. The cycle stops when the clock runs out (time-out kills
/// begin) and stays green for good once the doll is gone.
class RLGLAction : public FSMAction {
 public:
  /// @param owner the in-game state
  /// @param manager the level (outlives the action; it removes the action before it goes)
  /// @param prepareRedLightTime warning length in seconds (>= 0.25)
  RLGLAction(FSMState* owner, RLGLManager* manager, RLGLActionParts parts, float prepareRedLightTime);
  ~RLGLAction() override;
  std::string ToString() const override { return "RLGLAction"; }

  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  // [SECTION] Clock
  /// Adds seconds to the clock; with 10 s or more on it the alarms are re-armed.
  void AddTime(float seconds);
  /// Advances the clock one frame; false once it is at zero (and then kills one unsafe contestant).
  bool UpdateTime();
  float GameCountDownTime() const { return gameCountDownTime_; }
  /// Sets the clock (tests and tools); the alarms are not touched.
  void SetGameCountDownTime(float seconds) { gameCountDownTime_ = seconds; }

  // [SECTION] Light cycle
  bool IsRedLight() const { return isRedLight_; }
  float StateCountDownTime() const { return stateCountDownTime_; }
  float PrepareRedLightTime() const { return prepareRedLightTime_; }
  bool IsInitialized() const { return isInitialized_; }
  /// The warning of the current green phase has begun.
  bool IsWarning() const { return !isRedLight_ && isGreenLightTurned_; }
  void Init();
  void UpdateDoll();
  void UpdateState();
  void PrepareForRedLight();
  void ChangeToRedLight();
  void ChangeToGreenLight();

 private:
  Doll* GetDoll() const;
  RLGLRule& Rule() const;
  void ShowDisplay(bool shown);
  void ReplayBanner(eng::TweenSequence& show, eng::TweenSequence& finish);
  static eng::TweenSequence MakeBanner(eng::UIImage* image);
  void StopClockAlarms();
  void UpdateContestants();

  eng::Ref<RLGLManager> manager_;
  RLGLActionParts parts_;
  float prepareRedLightTime_;
  float stateCountDownTime_ = 0.0f;
  float gameCountDownTime_ = 0.0f;
  bool isRedLight_ = false;
  bool isGreenLightTurned_ = false;
  bool isFlicked_ = false;
  bool isInitialized_ = false;
  bool isSoundClockFastPlayed_ = false;
  bool isSoundClockFasterPlayed_ = false;
  bool isSoundTimeUpPlayed_ = false;
  std::string clockText_;
  eng::TweenSequence greenLightSequence_;
  eng::TweenSequence redLightSequence_;
  std::vector<eng::Ref<RLGLCharacter>> walk_;
};

}  // namespace game
