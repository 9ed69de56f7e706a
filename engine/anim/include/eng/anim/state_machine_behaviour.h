// StateMachineBehaviour: game hooks on animator states (enter, update, exit) and state machines.
#pragma once

#include <string_view>

namespace eng {

class Animator;

/// What an Animator reports about one state of one layer.
struct AnimatorStateInfo {
  int shortNameHash = 0;  ///< Animator::StringToHash(state name)
  int fullPathHash = 0;   ///< hash of "<layer name>.<state name>"
  int tagHash = 0;
  float length = 0;          ///< seconds of one pass through the state (its clip's length, or 1)
  float normalizedTime = 0;  ///< passes so far: 0.5 halfway through the first, 2.25 a quarter into the third
  float speed = 1;           ///< the state's playback speed multiplier
  bool loop = false;

  /// True for the state's name or its "<layer>.<state>" path.
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
  bool Valid() const { return shortNameHash != 0; }
};

/// One instance exists per Animator, per state (or state machine) it is attached to. Callbacks run
/// inside the Animator's evaluation, in this order within a frame: exits of finished transitions,
/// enters of new ones, then updates of the states that stay active. A state entered this frame gets
/// its first update the next frame.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  /// The layer's state machine is (re)entered: at the start and after leaving through an exit.
  virtual void OnStateMachineEnter(Animator& /*animator*/, int /*layer*/) {}
  /// The state machine is left through an exit transition.
  virtual void OnStateMachineExit(Animator& /*animator*/, int /*layer*/) {}

  bool Enabled() const { return enabled_; }
  /// A disabled behaviour gets no callbacks. Runs OnEnable/OnDisable on a change.
  void SetEnabled(bool enabled);

 protected:
  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  bool enabled_ = true;
};

}  // namespace eng
