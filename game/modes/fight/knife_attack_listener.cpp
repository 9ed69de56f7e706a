// KnifeAttackListener: the end of a stab.
#include "modes/fight/knife_attack_listener.h"

#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "modes/fight/ntf_character.h"

namespace game {

// Climbs from the animator's own object towards the root and ends the attack of the nearest
// NTFCharacter; if there is none, nothing happens.
void KnifeAttackListener::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  for (eng::Transform* t = animator.GetTransform(); t; t = t->Parent()) {
    if (auto* c = t->GetObject()->GetComponent<NTFCharacter>()) {
      c->EndAttack();
      return;
    }
  }
}

}  // namespace game
