// The night-time fight's actions on the shared game states: waiting for the first stick move, the
// fight itself (clock and contestants, kept running through the end), the end of the level and the
// revive.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "flow/base_actions.h"
#include "flow/countdown_clock.h"
#include "flow/fsm_action.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

namespace game {

class NTFManager;
class NTFSnap;

/// PREPARATION: play starts with the first deflection of the "Movement" joystick.
class NTFPreparationAction : public PreparationAction {
 public:
  using PreparationAction::PreparationAction;
  std::string ToString() const override { return "NTFPreparationAction"; }
  void OnExit() override;

 protected:
  bool CheckStartCondition() override;
};

/// IN_GAME and END_GAME: the clock runs from the first entry on (a revive carries on with it) and every
/// contestant is driven each frame.
class NTFInGameAction : public FSMAction {
 public:
  NTFInGameAction(FSMState* owner, NTFManager* manager, float gameTime, eng::Text* txtTime,
                  eng::Text* txtKillCount);
  std::string ToString() const override { return "NTFInGameAction"; }

  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  float GameCountDownTime() const { return clock_.Seconds(); }
  void SetGameCountDownTime(float seconds) { clock_.SetSeconds(seconds); }
  float GameTime() const { return gameTime_; }
  /// The countdown grows by the difference; the clock turns white and its alarms re-arm.
  void SetGameTime(float seconds);
  bool HasInitialized() const { return hasInitialized_; }
  bool UpdateTime();

 private:
  eng::Ref<NTFManager> manager_;
  float gameTime_;
  eng::Ref<eng::Text> txtKillCount_;
  CountdownClock clock_;
  bool hasInitialized_ = false;
};

/// END_GAME: nobody stabs any more; the survivors are counted and stored; the win camera.
class NTFEndGameAction : public FSMAction {
 public:
  NTFEndGameAction(FSMState* owner, NTFManager* manager, std::vector<eng::Ref<eng::Object>> turnOffObjects);
  std::string ToString() const override { return "NTFEndGameAction"; }
  void OnEnter() override;

 private:
  eng::Ref<NTFManager> manager_;
  std::vector<eng::Ref<eng::Object>> turnOffObjects_;
};

/// REVIVE: a new player where the last one fell, everyone armed again, and back to play on the same
/// clock.
class NTFReviveAction : public FSMAction {
 public:
  NTFReviveAction(FSMState* owner, NTFManager* manager);
  std::string ToString() const override { return "NTFReviveAction"; }
  void OnEnter() override;

 private:
  eng::Ref<NTFManager> manager_;
};

}  // namespace game
