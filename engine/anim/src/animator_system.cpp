// AnimatorSystem: the per-frame walk over the enabled animators, safe against changes made by their events.
#include "eng/anim/animator_system.h"

#include <algorithm>

#include "eng/anim/animator.h"
#include "eng/core/time.h"

namespace eng {

AnimatorSystem& AnimatorSystem::Install(World& world) {
  if (AnimatorSystem* existing = world.GetSystem<AnimatorSystem>()) return *existing;
  auto& system = world.AddSystem<AnimatorSystem>();
  world.Subscribe(&system, Phase::Update, 10);
  return system;
}

AnimatorSystem* AnimatorSystem::Get() {
  World* world = World::Current();
  return world ? world->GetSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Register(Animator* animator) {
  animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  const auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (walking_) {
    // Event handlers may disable animators mid-walk: leave a hole, compact afterwards.
    *it = nullptr;
    ++holes_;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::OnPhase(Phase phase) {
  if (phase != Phase::Update) return;
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  walking_ = true;
  // Animators enabled during the walk start next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (a) a->Evaluate(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
  walking_ = false;
  if (holes_ > 0) {
    std::erase(animators_, nullptr);
    holes_ = 0;
  }
}

}  // namespace eng
