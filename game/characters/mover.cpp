// Mover base: the can-move switch and the run flag.
#include "characters/mover.h"

#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace game {

// Holds the shared movement flag and passes running state to an animator found at creation,
// skipping the animation when there is none.
int Mover::RunHash() {
  static const int id = eng::Animator::StringToHash("Run");
  return id;
}

eng::Animator* Mover::GetAnimator() const {
  return animator.Get();
}

void Mover::Awake() {
  if (animator) return;
  eng::Transform* t = GetTransform();
  if (t->ChildCount() > 0) animator = t->GetChild(0)->GetObject()->GetComponent<eng::Animator>();
}

void Mover::SetCanMove(bool value) {
  canMove = value;
  // Switching on leaves the animation alone, since permission to move does not mean moving yet.
  if (!value) UpdateMovingAnimation(false);
}

void Mover::UpdateMovingAnimation(bool isMoving) {
  if (eng::Animator* a = animator.Get()) a->SetBool(RunHash(), isMoving);
}

}  // namespace game
