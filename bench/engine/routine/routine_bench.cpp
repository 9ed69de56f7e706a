// Frame cost of waiting routines: 1,000 routines per wait kind against a frame with none.
#include <benchmark/benchmark.h>

#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/routine/routine_system.h"
#include "eng/routine/timer.h"
#include "eng/routine/wait.h"

namespace {

// Times whole world frames while routines or timers sit waiting. BM_Frame starts the requested
// number of waits in a fresh world, advances it once untimed, and then times each Frame call. The
// long waits last a million seconds, about 60 million frames, so they stay pending throughout.
class Host : public eng::Behaviour {
 public:
  Host() { SetCallbacks(0); }
};

enum Kind { kSeconds, kRealtime, kCondition, kEveryFrame, kTimers };
// Indexed by Kind for the label, so both lists must keep the same order.
const char* const kKindNames[] = {"WaitSeconds", "WaitSecondsRealtime", "WaitUntil", "NextFrame loop",
                                  "Timer::Interval"};

bool gNever = false;

eng::Routine Waiting(Kind kind) {
  switch (kind) {
    case kSeconds:
      co_await eng::WaitSeconds(1e6f);
      break;
    case kRealtime:
      co_await eng::WaitSecondsRealtime(1e6f);
      break;
    case kCondition:
      // Nothing sets gNever, so this wait stays pending.
      co_await eng::WaitUntil([] { return gNever; });
      break;
    // Serves kEveryFrame; kTimers is handled in BM_Frame and does not get here.
    default:
      for (;;) co_await eng::NextFrame();
  }
}

// One iteration is one whole frame of an otherwise empty world at 60 Hz.
void BM_Frame(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  eng::World world;
  eng::RoutineSystem& routines = eng::RoutineSystem::Install(world);
  Host* hosts[10];
  for (Host*& h : hosts) h = eng::CreateObject("host")->AddComponent<Host>();
  for (int i = 0; i < count; ++i) {
    if (kind == kTimers) {
      eng::Timer::Interval(1e6f, 1.0f, [] {});
    } else {
      // A count of 1000 puts 100 routines on each host.
      eng::StartRoutine(hosts[i % 10], Waiting(kind));
    }
  }
  world.Advance(0.2f);
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.SetLabel(kKindNames[kind]);
  state.counters["tasks"] = routines.TaskCount();
}

// Only kSeconds also runs with a count of 0, which is the baseline.
BENCHMARK(BM_Frame)
    ->ArgsProduct({{kSeconds}, {0, 1000}})
    ->ArgsProduct({{kRealtime, kCondition, kEveryFrame, kTimers}, {1000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
