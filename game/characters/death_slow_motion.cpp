// Death slow motion: a real-time routine around the time scale.
#include "characters/death_slow_motion.h"

#include "eng/core/component.h"
#include "eng/core/time.h"
#include "eng/routine/routine_system.h"
#include "eng/routine/wait.h"

namespace game {
namespace {

eng::Routine SlowMotion() {
  eng::Time::SetTimeScale(kDeathSlowMotionScale);
  co_await eng::WaitSecondsRealtime(kDeathSlowMotionSeconds);
  if (eng::Time::TimeScale() == kDeathSlowMotionScale) eng::Time::SetTimeScale(1.0f);
}

}  // namespace

void PlayDeathSlowMotion(eng::Component* host) {
  if (!host || eng::Time::TimeScale() == 0.0f) return;
  eng::StartRoutine(host, SlowMotion());
}

}  // namespace game
