// AutoDestructor: takes an effect away a while after it is enabled — back to the pool, destroyed or
// switched off.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/routine/delayed_call.h"

namespace game {

class AutoDestructor : public eng::Behaviour {
 public:
  enum class TypeDestroy { Disable = 0, PutToPool = 1, Destroy = 2 };

  AutoDestructor() { SetCallbacks(0); }
  std::string TypeName() const override { return "AutoDestructor"; }

  /// Seconds of game time from enabling to removal.
  float timeDestroy = 1.5f;
  /// Back to the pool whatever `typeDestroy` says.
  bool isPutToPool = true;
  TypeDestroy typeDestroy = TypeDestroy::Disable;

  /// True while a removal is scheduled.
  bool IsScheduled() const { return pending_.IsPending(); }

 protected:
  /// Schedules the removal (each enable restarts the full time).
  void OnEnable() override;
  /// Cancels it.
  void OnDisable() override;

 private:
  void Remove();
  eng::DelayedCallHandle pending_;
};

}  // namespace game
