// PaperRed: the flip or the hop.
#include "modes/paper/paper_red.h"

#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/collision.h"
#include "eng/physics/rigidbody.h"
#include "eng/tween/transform_tweens.h"
#include "eng/tween/tween_sequence.h"
#include "modes/paper/level_paper_hit_controller.h"

namespace game {

void PaperRed::OnCollisionEnter(const eng::Collision& collision) {
  if (isCollision || !collision.collider || !collision.collider->GetObject()->CompareTag(kBlueTag)) return;
  const LevelPaperHitController* level = LevelPaperHitController::Instance();
  // With no level controller the throw counts as bad, so the paper hops.
  OnHit(level && level->IsWin());
}

void PaperRed::OnHit(bool isWin) {
  if (isCollision) return;
  // Latched by the first hit of either kind. OnHit can also be called directly, which is why it
  // tests the flag again itself.
  isCollision = true;
  eng::Log::Info("va cham---- {}", isWin);
  eng::Rigidbody* body = rigi.Get();
  if (isWin) {
    // Turned over face down: lifted and spun half a turn about x while it falls back.
    flipped_ = true;
    // Kinematic first, or gravity and contacts would fight the tweens over the same transform.
    if (body) body->SetIsKinematic(true);
    eng::Transform* t = GetTransform();
    const eng::Vec3 p = t->Position();
    // The turn spans both moves. From a height of 1.0 the paper reaches 1.6 at 0.5 s and is back
    // at 1.0 as the turn ends at 1 s.
    eng::TweenRotate(t, eng::Vec3{180.0f, 0.0f, 0.0f}, kFlipSeconds);
    eng::Sequence()
        .Append(eng::TweenMoveY(t, p.y + kFlipHeight, kFlipSeconds * 0.5f).SetEase(eng::Ease::OutQuad))
        .Append(eng::TweenMoveY(t, p.y, kFlipSeconds * 0.5f).SetEase(eng::Ease::InQuad))
        .SetTarget(this);
  } else if (body) {
    // Leaves only vertical movement free, so the hop goes straight up and down without tumbling.
    body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation |
                         eng::RigidbodyConstraints::FreezePositionX |
                         eng::RigidbodyConstraints::FreezePositionZ);
    body->SetVelocity({0.0f, force, 0.0f});
  }
  if (eng::AudioSource* a = audio.Get()) a->Play();
}

void PaperRed::OnDestroy() {
  // The move sequence has this component as its target, not the transform, hence the two kills.
  eng::KillTweensOf(GetTransform());
  eng::KillTweensOf(this);
}

}  // namespace game
