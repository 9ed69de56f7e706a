// WeightAdjustor: the run bool decides the weight of the layer its state is on.
#include "modes/tug/weight_adjustor.h"

#include "eng/anim/animator.h"

namespace game {

void WeightAdjustor::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& /*state*/,
                                   int layer) {
  static const int run = eng::Animator::StringToHash("Run");
  const bool running = animator.GetBool(run);
  const bool legs = layer == layerIndexLeg;
  animator.SetLayerWeight(layer, running == legs ? 1.0f : 0.0f);
}

}  // namespace game
