// Knife: handing the pick-up to the contestant that runs over it.
#include "modes/redlight/powerups/knife.h"

#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "modes/redlight/rlgl_character.h"

namespace game {

void Knife::OnTriggerEnter(eng::Collider* other) {
  if (taken_ || !other || other->GetObject()->Layer() != kContestantLayer) return;
  auto* contestant = other->GetObject()->GetComponentInParent<RLGLCharacter>();
  if (!contestant || contestant->IsDead() || !contestant->TakeKnife(true)) return;
  // Two colliders of the taker may enter in the same step; the knife goes to the first only.
  taken_ = true;
  eng::Destroy(GetObject());
}

}  // namespace game
