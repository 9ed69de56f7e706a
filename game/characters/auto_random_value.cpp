// AutoRandomValue: the timed draw of an animator parameter.
#include "characters/auto_random_value.h"

#include "eng/anim/animator.h"
#include "eng/core/handle.h"
#include "eng/core/random.h"
#include "eng/routine/delayed_call.h"

namespace game {

// Entering the state schedules a delayed draw, and the stop flag is read when the delay ends, so
// leaving the state machine in the meantime cancels its effect.
AutoRandomValue::AutoRandomValue() : alive_(std::make_shared<bool>(true)) {}

AutoRandomValue::~AutoRandomValue() {
  *alive_ = false;
}

void AutoRandomValue::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                                   int /*layer*/) {
  shouldStop = false;
  // A state of 2 s at 0.9 draws 1.8 s after entry.
  const float delay = state.length * percentCompleteBeforeCallTrigger;
  std::weak_ptr<bool> alive = alive_;
  eng::Ref<eng::Animator> target(&animator);
  eng::Invoke(
      &animator,
      [this, alive, target] {
        // The lock fails once the behaviour is destroyed, so `this` is not touched after that.
        auto live = alive.lock();
        if (live && *live && target) Draw(*target.Get());
      },
      delay, true);
}

void AutoRandomValue::OnStateMachineExit(eng::Animator& /*animator*/, int /*layer*/) {
  shouldStop = true;
}

void AutoRandomValue::Draw(eng::Animator& animator) {
  if (shouldStop || animator.GetInteger(valueParameter) == stopValue) return;
  // Range leaves out its upper end, so + 1 makes maxValue reachable.
  animator.SetInteger(valueParameter, eng::Random::Global().Range(minValue, maxValue + 1));
  if (!transitionParameter.empty()) animator.SetTrigger(transitionParameter);
}

}  // namespace game
