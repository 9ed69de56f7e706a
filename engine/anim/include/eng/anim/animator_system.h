// AnimatorSystem: evaluates every enabled Animator once a frame in Phase::Update.
#pragma once

#include <vector>

#include "eng/core/world.h"

namespace eng {

class Animator;

class AnimatorSystem final : public System {
 public:
  /// Adds the system to the world; animators run in Phase::Update at order 10 (after the
  /// components' Update and after navigation agents moved their objects).
  static AnimatorSystem& Install(World& world);
  /// The current world's system, or nullptr.
  static AnimatorSystem* Get();

  int AnimatorCount() const { return static_cast<int>(animators_.size()) - holes_; }
  void OnPhase(Phase phase) override;

 private:
  friend class Animator;
  void Register(Animator* animator);
  void Unregister(Animator* animator);

  std::vector<Animator*> animators_;
  int holes_ = 0;
  bool walking_ = false;
};

}  // namespace eng
