// AnimatorController: building the parameter list, layers, states and transitions.
#include "eng/anim/animator_controller.h"

#include "eng/anim/animator.h"
#include "eng/core/log.h"

namespace eng {

// Builds the data of an animation state machine: a controller holds parameters and layers, a layer
// holds states and any-state transitions, and a state holds its outgoing transitions. Layer, state
// and parameter names are stored with their StringToHash value, and a transition refers to its
// target by index within one layer. Setters return their own object so calls chain, and each When
// call appends one more condition.
AnimatorTransition& AnimatorTransition::When(std::string_view parameter, AnimatorConditionMode mode,
                                             float threshold) {
  conditions.push_back({mode, Animator::StringToHash(parameter), std::string(parameter), threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  // Negative values become 0, but there is no upper bound: 2.5 stays 2.5.
  exitTime = std::max(0.0f, normalizedTime);
  return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  duration = std::max(0.0f, seconds);
  return *this;
}

AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
  offset = std::max(0.0f, normalizedTime);
  return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimatorTransition& AnimatorState::AddTransition(const AnimatorState& destination) {
  if (destination.layer != layer) {
    Log::Error("AnimatorState.AddTransition: {} and {} are on different layers", name, destination.name);
  }
  transitions.push_back({});
  // A state index has meaning only inside its own layer, so a destination elsewhere becomes
  // kExitState. The transition is still added and returned, which keeps chained calls working.
  transitions.back().destination = destination.layer == layer ? destination.index : kExitState;
  return transitions.back();
}

AnimatorTransition& AnimatorState::AddExitTransition() {
  transitions.push_back({});
  return transitions.back();
}

AnimatorState& AnimatorState::SetSpeedParameter(std::string_view floatParameter) {
  speedParameterHash = floatParameter.empty() ? 0 : Animator::StringToHash(floatParameter);
  return *this;
}

AnimatorState& AnimatorState::SetTag(std::string t) {
  tag = std::move(t);
  // Hashes the member, since t has already been moved from.
  tagHash = Animator::StringToHash(tag);
  return *this;
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(const AnimatorState& destination) {
  if (destination.layer != index) {
    Log::Error("AnimatorLayer.AddAnyStateTransition: {} is not on layer {}", destination.name, name);
  }
  anyStateTransitions.push_back({});
  anyStateTransitions.back().destination = destination.layer == index ? destination.index : kExitState;
  return anyStateTransitions.back();
}

bool AnimatorLayer::Masks(std::string_view path) const {
  if (mask.empty()) return true;
  for (const std::string& m : mask) {
    // A match must end at a path boundary: entry "a/b" covers "a/b" and "a/b/c" but not "a/bc".
    // Entries need no trailing slash; "a/b/" would not cover "a/b/c".
    if (path.size() >= m.size() && path.compare(0, m.size(), m) == 0 &&
        (path.size() == m.size() || path[m.size()] == '/')) {
      return true;
    }
  }
  return false;
}

AnimatorController::AnimatorController() {
  // Layer 0 exists from the start, which the fallback in AddState relies on.
  AddLayer("Base Layer");
}

AnimatorParameter& AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type) {
  const int hash = Animator::StringToHash(name);
  // Duplicates are found by hash. The existing parameter comes back with its old type, and the
  // type argument is dropped.
  if (const int existing = ParameterIndex(hash); existing >= 0) {
    Log::Error("AnimatorController.AddParameter: parameter '{}' already exists", name);
    return parameters_[static_cast<size_t>(existing)];
  }
  // Both lists must grow together: ParameterIndex searches the hashes, and its result indexes
  // parameters_.
  parameterHashes_.push_back(hash);
  parameters_.push_back({std::string(name), hash, type, 0, 0, false});
  return parameters_.back();
}

int AnimatorController::ParameterIndex(int nameHash) const {
  for (size_t i = 0; i < parameterHashes_.size(); ++i) {
    if (parameterHashes_[i] == nameHash) return static_cast<int>(i);
  }
  return -1;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name, float defaultWeight,
                                            AnimatorLayerBlending blending) {
  layers_.push_back({});
  AnimatorLayer& layer = layers_.back();
  layer.nameHash = Animator::StringToHash(name);
  layer.name = std::move(name);
  // The new layer is already counted, so size 1 means the first layer, whose weight is fixed at 1.
  // For a later layer 1.7 becomes 1.
  layer.defaultWeight = layers_.size() == 1 ? 1.0f : std::clamp(defaultWeight, 0.0f, 1.0f);
  layer.blending = blending;
  layer.index = static_cast<int>(layers_.size()) - 1;
  return layer;
}

AnimatorState& AnimatorController::AddState(std::string name, ClipPtr clip, int layer) {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Error("AnimatorController.AddState: no layer {} for state {}; using the base layer", layer, name);
    layer = 0;
  }
  AnimatorLayer& l = Layer(layer);
  l.states.push_back({});
  AnimatorState& s = l.states.back();
  s.nameHash = Animator::StringToHash(name);
  // Joins layer and state with a dot, as in "Base Layer.Idle". Both hashes must be taken before
  // name is moved.
  s.fullPathHash = Animator::StringToHash(l.name + "." + name);
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.index = static_cast<int>(l.states.size()) - 1;
  s.layer = layer;
  return s;
}

}  // namespace eng
