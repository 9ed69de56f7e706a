// AnimatorController: the shared asset behind Animators: parameters, layers, states and transitions.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Run", AnimatorParameterType::Bool);
//   AnimatorState& idle = c->AddState("Idle", HumanoidClips::Idle());
//   AnimatorState& run = c->AddState("Run", HumanoidClips::Run());
//   idle.AddTransition(run).When("Run", AnimatorConditionMode::If).Duration(0.15f);
//   run.AddTransition(idle).When("Run", AnimatorConditionMode::IfNot).Duration(0.2f);
//
// The first state added to a layer is its default state. Build the whole graph before handing it to
// an Animator; it is read-only from then on (behaviours are created per Animator from factories).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/anim/animation_clip.h"

namespace eng {

class StateMachineBehaviour;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode {
  If,        ///< bool or trigger is set
  IfNot,     ///< bool is clear
  Greater,   ///< float or int > threshold
  Less,      ///< float or int < threshold
  Equals,    ///< int == threshold
  NotEqual,  ///< int != threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameterHash = 0;
  std::string parameter;  ///< the name, for diagnostics
  float threshold = 0;
};

/// Makes a fresh behaviour for one Animator.
using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

/// Destination index meaning "leave the state machine" (back to the default state, with machine
/// exit and enter callbacks).
inline constexpr int kExitState = -1;

/// A conditioned move from one state to another, with a cross-fade.
struct AnimatorTransition {
  int destination = kExitState;  ///< state index in the layer, or kExitState
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalised time of the source state at which the transition may fire. Below 1 it is checked
  /// once per loop as the time passes it; at 1 or more from that time on.
  float exitTime = 0;
  float duration = 0;                ///< cross-fade, seconds (0 = cut)
  float offset = 0;                  ///< normalised start time in the destination
  bool canTransitionToSelf = false;  ///< any-state transitions only

  /// Adds a condition on a parameter by name.
  AnimatorTransition& When(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0);
  AnimatorTransition& ExitTime(float normalizedTime);
  AnimatorTransition& Duration(float seconds);
  AnimatorTransition& Offset(float normalizedTime);
  AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;      ///< Animator::StringToHash(name)
  int fullPathHash = 0;  ///< hash of "<layer name>.<state name>"
  std::string tag;
  int tagHash = 0;
  ClipPtr clip;  ///< may be null (an empty state lasting 1 s)
  float speed = 1;
  int speedParameterHash = 0;  ///< a float parameter multiplying the speed (0 = none)
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourFactory> behaviours;
  int index = 0;
  int layer = 0;

  /// Adds a transition to `destination` (a state of the same layer) and returns it to fill in.
  AnimatorTransition& AddTransition(const AnimatorState& destination);
  /// Adds a transition out of the state machine.
  AnimatorTransition& AddExitTransition();
  /// Attaches a behaviour made by `T(args...)` for every Animator using the controller.
  template <typename T, typename... Args>
  AnimatorState& AddBehaviour(Args... args) {
    behaviours.push_back([=] { return std::unique_ptr<StateMachineBehaviour>(new T(args...)); });
    return *this;
  }
  AnimatorState& SetSpeed(float s) {
    speed = s;
    return *this;
  }
  AnimatorState& SetSpeedParameter(std::string_view floatParameter);
  AnimatorState& SetTag(std::string t);
  /// State length in seconds (the clip's, or 1 without a clip).
  float Length() const { return clip ? clip->Length() : 1.0f; }
};

enum class AnimatorLayerBlending { Override, Additive };

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
  /// Paths (with everything below them) the layer may animate; empty = everything.
  std::vector<std::string> mask;
  std::deque<AnimatorState> states;  ///< stable addresses
  std::vector<AnimatorTransition> anyStateTransitions;
  /// Behaviours on the state machine itself: every state's callbacks plus machine enter and exit.
  std::vector<BehaviourFactory> behaviours;
  int defaultState = 0;
  int index = 0;
  int nameHash = 0;

  AnimatorTransition& AddAnyStateTransition(const AnimatorState& destination);
  template <typename T, typename... Args>
  AnimatorLayer& AddBehaviour(Args... args) {
    behaviours.push_back([=] { return std::unique_ptr<StateMachineBehaviour>(new T(args...)); });
    return *this;
  }
  void SetDefaultState(const AnimatorState& state) { defaultState = state.index; }
  /// True when the path is inside the mask.
  bool Masks(std::string_view path) const;
};

class AnimatorController {
 public:
  AnimatorController();

  /// Adds a parameter (a second one with the same name is refused with a log line).
  AnimatorParameter& AddParameter(std::string_view name, AnimatorParameterType type);
  /// Index of the parameter with this name hash, or -1.
  int ParameterIndex(int nameHash) const;
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }

  /// Layer 0 ("Base Layer") exists from the start; its weight is always 1.
  AnimatorLayer& AddLayer(std::string name, float defaultWeight = 1,
                          AnimatorLayerBlending blending = AnimatorLayerBlending::Override);
  AnimatorLayer& Layer(int index) { return layers_[static_cast<size_t>(index)]; }
  const AnimatorLayer& Layer(int index) const { return layers_[static_cast<size_t>(index)]; }
  int LayerCount() const { return static_cast<int>(layers_.size()); }

  /// Adds a state to a layer (layer 0 by default).
  AnimatorState& AddState(std::string name, ClipPtr clip, int layer = 0);

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<int> parameterHashes_;  ///< parallel to parameters_: a short list, scanned
  std::deque<AnimatorLayer> layers_;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace eng
