// GSSolider: the walk and the step to the start.
#include "modes/glass/gs_solider.h"

#include "eng/anim/animator.h"
#include "eng/core/transform.h"
#include "eng/tween/transform_tweens.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"

namespace game {

// Moves the guard twice: a 1 s walk to targetPosition near the end of the countdown, and a quick
// step to the bridge's start in Attack. Both switch the walking animation on first and off when
// their tween completes. Start fetches the bridge that Attack needs.
void GSSolider::Start() {
  Soldier::Start();
  if (GlassSteppingManager* level = GlassSteppingManager::Instance()) glassBridge_ = level->GetGlassBridge();
}

void GSSolider::SetMoving(bool moving) {
  eng::Animator* a = GetAnimator();
  const int id = eng::Animator::StringToHash("IsMoving");
  // Animators without this parameter are skipped.
  if (a && a->HasParameter(id)) a->SetBool(id, moving);
}

void GSSolider::OnUpdate() {
  GlassSteppingManager* level = GlassSteppingManager::Instance();
  if (isMovedBehindCharacter_ || !level || level->GameTimeCountDown() >= kWalkAtSeconds) return;
  // Latched before the target check, so a guard with no target also counts as moved and is not
  // tried again.
  isMovedBehindCharacter_ = true;
  if (!targetPosition) return;
  SetMoving(true);
  eng::Ref<GSSolider> self(this);
  eng::TweenMove(GetTransform(), targetPosition->Position(), 1.0f).OnComplete([self] {
    if (self) self->SetMoving(false);
  });
}

void GSSolider::Attack() {
  GlassBridge* bridge = glassBridge_.Get();
  eng::Transform* start = bridge ? bridge->StartPosition() : nullptr;
  if (!start) return;
  SetMoving(true);
  eng::Ref<GSSolider> self(this);
  // The walk may still be running; left alive, it would pull the same transform towards
  // targetPosition.
  eng::KillTweensOf(GetTransform());
  eng::TweenMove(GetTransform(), start->Position() - eng::vec3::kForward * 5.0f, 0.3f).OnComplete([self] {
    if (self) self->SetMoving(false);
  });
  // The turn waits until the 0.3 s move is over: it starts at 0.5 s and ends at 0.8 s.
  eng::TweenRotate(GetTransform(), start->Rotation(), 0.3f)
      .SetDelay(0.5f)
      .SetEase(eng::Ease::InOutSine)
      .OnComplete([self] {
        if (self) self->SetMoving(false);
      });
}

}  // namespace game
