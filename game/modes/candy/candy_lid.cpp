// CandyLid: the two box animations.
#include "modes/candy/candy_lid.h"

#include "eng/core/object.h"
#include "eng/tween/transform_tweens.h"

namespace game {

// Starts one-shot tweens for a box: the lid's local rotation, and a world-space slide of the root
// whose end point is fixed from its position at the call.
void CandyLid::Awake() {
  GetTransform()->SetParent(nullptr, true);
}

void CandyLid::Open() {
  isOpen_ = true;
  if (eng::Transform* t = lid.Get())
    eng::TweenLocalRotate(t, openAngles, openSeconds).SetEase(eng::Ease::OutBack);
}

void CandyLid::MoveOut() {
  eng::Transform* t = GetTransform();
  eng::TweenMove(t, t->Position() + moveOutOffset, moveOutSeconds).SetEase(eng::Ease::InBack);
}

}  // namespace game
