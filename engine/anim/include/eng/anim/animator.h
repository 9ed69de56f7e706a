// Animator: plays an AnimatorController on its object's transforms (the humanoid bones or any child path).
//
// Each frame, in Phase::Update after the components' Update, every enabled Animator advances its
// layers on the game clock (or the unscaled one), takes the transitions whose conditions hold,
// blends the states' clips (cross-fades inside a layer; layers override or add by weight, within
// their masks) and writes the local rotations and positions. Transforms no clip animates are left
// alone; animated ones that a state's clip does not cover get their rest values. Events passed on
// the clips are delivered after the pose is written, to handlers registered by name and to
// AnimationEventReceiver components on the object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/anim/animator_controller.h"
#include "eng/anim/state_machine_behaviour.h"
#include "eng/core/component.h"

namespace eng {

enum class AnimatorUpdateMode {
  Normal,        ///< game time: stops while the game is paused
  UnscaledTime,  ///< real time
};

/// A component that wants every animation event of its object's Animator.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

using AnimationEventHandler = std::function<void(const AnimationEvent&)>;

class Animator final : public Component {
 public:
  Animator();
  ~Animator() override;
  std::string TypeName() const override { return "Animator"; }

  /// The id of a parameter, state or tag name (stable across runs). Hash names once and keep the id.
  static int StringToHash(std::string_view name);

  // [SECTION] Controller
  /// Binds the controller to the object's transforms and starts from its default states. The
  /// rest pose is read from the transforms the first time each is bound.
  void SetController(ControllerPtr controller);
  const AnimatorController* Controller() const { return controller_.get(); }
  /// Puts every animated transform back to its rest pose, binds again (picking up transforms added
  /// since) and resets parameters, weights and states to their defaults.
  void Rebind();

  // [SECTION] Parameters
  /// Unknown names and type mismatches log a warning (once per name) and change nothing; reads
  /// then give 0 or false. The id overloads take StringToHash(name).
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  /// A trigger stays set until a transition using it fires (which clears it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool HasParameter(int id) const;

  // [SECTION] Layers and states
  int LayerCount() const;
  /// Index of the layer with this name, or -1.
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  /// @param weight 0..1 (clamped); the base layer always weighs 1.
  void SetLayerWeight(int layer, float weight);
  /// The playing state (before the first evaluation: the default state at its start).
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  /// The state being faded in, or an invalid info when not in a transition.
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  /// Switches to the state (by name or "<layer>.<state>" path) at the start of the next evaluation,
  /// at `normalizedTime`. `layer` -1 searches every layer. Unknown states log a warning.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  /// Like Play but fades in over `seconds`.
  void CrossFade(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0);

  // [SECTION] Playback
  /// Multiplies every state's speed (>= 0).
  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  /// When set, deactivating and reactivating the object continues where it was; otherwise states and
  /// parameters start over (and the rest pose is restored) when it is enabled again.
  bool KeepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
  /// Advances by `seconds` (before Speed) and writes the pose. The system calls this each frame.
  void Evaluate(float seconds);

  // [SECTION] Events and behaviours
  /// Calls `handler` for every event named `functionName`; an empty handler removes it.
  void SetEventHandler(const std::string& functionName, AnimationEventHandler handler);
  /// Every behaviour instance of this Animator (states' and state machines').
  std::vector<StateMachineBehaviour*> Behaviours() const;
  /// The first behaviour instance of type T, or nullptr.
  template <typename T>
  T* GetBehaviour() const {
    for (StateMachineBehaviour* b : Behaviours()) {
      if (auto* t = dynamic_cast<T*>(b)) return t;
    }
    return nullptr;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Runtime;
  void Bind();
  void ResetState();
  void WriteRestPose();
  struct Value;
  /// The parameter's value slot, or nullptr (logged once) when it is missing or of another type.
  Value* Param(int id, std::string_view name, AnimatorParameterType type, const char* caller) const;
  void Request(std::string_view stateName, int layer, float normalizedTime, float fade, const char* caller);

  ControllerPtr controller_;
  std::unique_ptr<Runtime> rt_;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = false;
  bool needsReset_ = false;
  bool registered_ = false;
};

}  // namespace eng
