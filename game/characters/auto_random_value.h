// AutoRandomValue: an animator state behaviour that, part-way through its state, sets an integer
// parameter to a random value and fires a trigger, unless told to stop.
#pragma once

#include <memory>
#include <string>

#include "eng/anim/state_machine_behaviour.h"

namespace game {

/// The wait is real time (it runs while the game is paused).
class AutoRandomValue : public eng::StateMachineBehaviour {
 public:
  AutoRandomValue();
  ~AutoRandomValue() override;

  /// Clears `shouldStop` and schedules the draw after (state length x percentCompleteBeforeCallTrigger)
  /// seconds: unless the parameter already equals `stopValue` or `shouldStop` is set by then, it gets a
  /// random value in minValue..maxValue (both included) and `transitionParameter` (if any) is fired.
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layer) override;
  void OnStateMachineExit(eng::Animator& animator, int layer) override;

  std::string valueParameter;
  int minValue = 0;
  int maxValue = 0;
  int stopValue = -1;
  std::string transitionParameter;
  float percentCompleteBeforeCallTrigger = 0.9f;
  bool shouldStop = false;

 protected:
  void OnEnable() override { shouldStop = false; }
  void OnDisable() override { shouldStop = true; }

 private:
  void Draw(eng::Animator& animator);
  /// Shared with scheduled draws, which skip once the behaviour is gone.
  std::shared_ptr<bool> alive_;
};

}  // namespace game
