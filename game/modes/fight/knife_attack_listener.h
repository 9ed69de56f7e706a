// KnifeAttackListener: the animation hook on the stab state — when the stab ends, the knife stops hurting.
#pragma once

#include "eng/anim/state_machine_behaviour.h"

namespace game {

class KnifeAttackListener : public eng::StateMachineBehaviour {
 public:
  /// Finds the owning contestant among the animated model's parents and ends its stab.
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
