// NTFKiller: the guards of the dormitory — they shoot a queue of contestants, one every tenth of a second.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/templates.h"
#include "eng/routine/routine.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

namespace game {

class NTFCharacter;

/// A contestant stays in the "targeted" set from being queued until 0.5 s after it was shot, so it is
/// never queued twice meanwhile.
class NTFKiller : public eng::Behaviour {
 public:
  NTFKiller() { SetCallbacks(0); }
  std::string TypeName() const override { return "NTFKiller"; }

  static constexpr float kRetargetSeconds = 0.5f;

  // [SECTION] Authored
  float timeDelayEachKill = 0.1f;
  std::vector<eng::Ref<eng::Transform>> shootPositions;
  const eng::Template* bullet = nullptr;
  eng::Ref<eng::AudioSource> gunShot;

  /// Queues the contestants, last first, and starts shooting.
  void Kill(const std::vector<NTFCharacter*>& characters);
  void AddTarget(NTFCharacter* character);
  /// One shot at a random rag-doll part of `character` from a random muzzle.
  void Shoot(NTFCharacter* character);
  bool IsShooting() const { return killRoutine_.IsRunning(); }
  size_t QueueSize() const { return targets_.size(); }
  /// Contestants in the queue, head first (dead ones included until passed).
  std::vector<NTFCharacter*> Queue() const;

 protected:
  void OnDestroy() override;

 private:
  eng::Routine KillTargets();
  bool IsTargeted(const NTFCharacter* c) const;

  std::list<eng::Ref<NTFCharacter>> targets_;
  std::vector<eng::Ref<NTFCharacter>> targeted_;
  double nextKillTime_ = 0.0;
  eng::RoutineHandle killRoutine_;
};

}  // namespace game
