// SoldierPaper: damage once, and the topple.
#include "modes/paper/soldier_paper.h"

#include <cmath>

#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/tween/transform_tweens.h"

namespace game {

void SoldierPaper::Awake() {
  Soldier::Awake();
  ToggleRagdoll(false);
}

void SoldierPaper::OnDestroy() {
  eng::KillTweensOf(GetTransform());
  Soldier::OnDestroy();
}

// Switching on topples him once, however often it is called. Switching off restarts the animator
// but neither stands him up nor clears fallen_.
void SoldierPaper::ToggleRagdoll(bool active) {
  if (eng::Animator* a = GetAnimator()) a->SetEnabled(!active);
  if (!active || fallen_) return;
  fallen_ = true;
  ++falls_;
  // Backwards along the push, seen from above: turned about the axis across it.
  eng::Transform* t = GetTransform();
  const eng::Vec3 away{fallAway_.x, 0.0f, fallAway_.z};
  const float yaw = std::atan2(away.x, away.z) * 57.2957795f;
  // Read right to left: turn the push direction onto +z, tip 88 degrees about x, turn back. A push
  // along +x has a yaw of 90, so his head goes down towards +x.
  const eng::Quat fallen =
      eng::Euler(0, yaw, 0) * eng::Euler(88.0f, 0, 0) * eng::Euler(0, -yaw, 0) * t->Rotation();
  eng::TweenRotate(t, fallen, kFallSeconds).SetEase(eng::Ease::InQuad);
}

bool SoldierPaper::Damage(eng::Object* /*attacker*/, const eng::Vec3& force, const eng::Vec3& /*position*/,
                          eng::Transform* /*hitTransform*/) {
  if (!Die()) return false;
  // A purely vertical force has no ground direction, and normalising it would divide by zero, so
  // the previous one stays. It must be stored before ToggleRagdoll, which reads it.
  if (glm::length(eng::Vec3{force.x, 0.0f, force.z}) > 1e-4f)
    fallAway_ = glm::normalize(eng::Vec3{force.x, 0, force.z});
  ToggleRagdoll(true);
  return true;
}

}  // namespace game
