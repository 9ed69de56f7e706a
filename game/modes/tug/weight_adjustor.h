// WeightAdjustor: an animation-state hook that hands a figure's legs to the run layer while it runs and
// gives the other layers back when it stops.
#pragma once

#include "eng/anim/state_machine_behaviour.h"

namespace game {

/// Attached to animator states. On every update of its state it sets the weight of that state's layer
/// from the "Run" bool: the leg layer (`layerIndexLeg`) weighs 1 while "Run" is set and 0 otherwise;
/// any other layer 0 while "Run" is set and 1 otherwise. (The base layer always weighs 1.)
class WeightAdjustor final : public eng::StateMachineBehaviour {
 public:
  explicit WeightAdjustor(int legLayer = 2) : layerIndexLeg(legLayer) {}

  int layerIndexLeg = 2;

  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
