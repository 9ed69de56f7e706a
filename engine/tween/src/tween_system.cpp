// TweenSystem: installs the tween store in a world and advances it in the Tweens phase.
#include "eng/tween/tween_system.h"

#include "eng/core/log.h"
#include "tween_core.h"

namespace eng {
namespace {
// The system constructed last, kept as a shortcut for `Current`.
TweenSystem* gCurrent = nullptr;
}

TweenSystem::TweenSystem(World& world) : world_(&world), core_(std::make_unique<detail::TweenCore>(world)) {
  gCurrent = this;
}

TweenSystem::~TweenSystem() {
  // A newer system may have taken the slot already; only the owner clears it.
  if (gCurrent == this) gCurrent = nullptr;
}

// Can be called repeatedly for one world: the early return keeps it to a single system and a
// single subscription to the phase.
TweenSystem& TweenSystem::Install(World& world) {
  if (TweenSystem* existing = world.GetSystem<TweenSystem>()) return *existing;
  TweenSystem& system = world.AddSystem<TweenSystem>(world);
  world.Subscribe(&system, Phase::Tweens);
  return system;
}

TweenSystem* TweenSystem::Current() {
  World* world = World::Current();
  if (!world) return nullptr;
  // With several worlds the cached system may belong to another one, so its world is compared
  // before the slower lookup.
  if (gCurrent && gCurrent->world_ == world) return gCurrent;
  return world->GetSystem<TweenSystem>();
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
  if (tweens < 0 || sequences < 0) {
    Log::Error("TweenSystem::SetCapacity: bad capacity ({} tweens, {} sequences), negative counts as 0",
               tweens, sequences);
  }
  // Tweens and sequences share one pool of records, so the counts are added; (-5, 20) reserves 20.
  core_->Reserve(std::max(tweens, 0) + std::max(sequences, 0));
}

int TweenSystem::Capacity() const {
  return core_->Capacity();
}
int TweenSystem::LiveCount() const {
  return core_->LiveCount();
}
void TweenSystem::KillAll(bool complete) {
  core_->KillAll(complete);
}

void TweenSystem::OnPhase(Phase phase) {
  if (phase == Phase::Tweens) core_->Update(world_->GetTime());
}

}  // namespace eng
