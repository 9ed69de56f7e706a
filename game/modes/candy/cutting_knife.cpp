// CuttingKnife: the follow, the poke and the trail.
#include "modes/candy/cutting_knife.h"

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/render/particle_system.h"
#include "eng/render/trail_renderer.h"
#include "eng/tween/transform_tweens.h"

namespace game {

// Chases a target point set from outside and plays a reusable poke. Update eases this object's
// position, while the sequence built once here drives the local z of `knife`; without a needle no
// sequence is built.
void CuttingKnife::Awake() {
  // Starting on its own position keeps the needle still until a first target is set.
  targetPosition_ = GetTransform()->Position();
  eng::Transform* needle = knife.Get();
  if (!needle) return;
  eng::Ref<eng::ParticleSystem> fx = hitFX;
  pokeTween_ =
      eng::Sequence()
          .Append(eng::TweenLocalMoveZ(needle, kPokeDepth, kPokeDownSeconds).SetEase(eng::Ease::OutSine))
          .AppendCallback([fx] {
            if (fx) fx->Play();
          })
          .Append(eng::TweenLocalMoveZ(needle, 0.0f, kPokeUpSeconds).SetEase(eng::Ease::OutSine))
          .SetAutoKill(false)
          .Pause();
}

void CuttingKnife::Update() {
  eng::Transform* t = GetTransform();
  // The exponential makes the follow independent of frame rate: one frame of 1/30 s covers 63% of
  // the way, the same as two frames of 1/60 s at 39% each.
  const float k = std::clamp(1.0f - std::exp(-kFollowRate * eng::Time::DeltaTime()), 0.0f, 1.0f);
  const eng::Vec3 p = t->Position();
  t->SetPosition(p + (targetPosition_ - p) * k);
}

void CuttingKnife::OnDestroy() {
  pokeTween_.Kill();
}

bool CuttingKnife::IsPoking() const {
  return pokeTween_.IsPlaying();
}

float CuttingKnife::Poke() {
  if (pokeTween_.IsPlaying()) return -1.0f;
  pokeTween_.Rewind().Play();
  return kPokeDownSeconds;
}

void CuttingKnife::EnableTrail(bool enable) {
  // Switched off, the trail left behind fades on its own.
  if (eng::TrailRenderer* trail = trailRenderer.Get()) trail->SetEmitting(enable);
}

}  // namespace game
