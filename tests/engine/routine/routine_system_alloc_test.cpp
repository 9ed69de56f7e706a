// Waiting routines, delayed calls and timers must not allocate from frame to frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "eng/routine/delayed_call.h"
#include "eng/routine/timer.h"
#include "eng/routine/wait.h"
#include "routine_fixture.h"

namespace {
// Replaces the global allocation operators with counting ones and checks that frames with only
// waiting work leave the count unchanged. The test starts several kinds of routine, a timer and a
// repeating call, runs warm-up frames, then compares the count before and after a long stretch.
// The counter is atomic because the operators serve the whole program, on whichever thread
// allocates.
std::atomic<long> gAllocations{0};

void* CountedAlloc(std::size_t size) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failed allocation, so one byte is requested
  // instead.
  return std::malloc(size == 0 ? 1 : size);
}
void* CountedAllocOrThrow(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  // The plain forms of new must throw on failure; returning null is allowed only for the nothrow
  // forms.
  throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so each pair stays malloc/free.
void* operator new(std::size_t size) {
  return CountedAllocOrThrow(size);
}
void* operator new[](std::size_t size) {
  return CountedAllocOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
// The sized forms need replacing too, since the compiler may pick them; free has no use for the
// size.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace routine_test {
namespace {

// A million seconds is far beyond the 210 frames of the test, so this wait stays pending
// throughout.
eng::Routine WaitsLong() {
  co_await eng::WaitSeconds(1e6f);
}
eng::Routine WaitsLongRealtime() {
  co_await eng::WaitSecondsRealtime(1e6f);
}
eng::Routine WaitsOnCondition(const bool* flag) {
  co_await eng::WaitUntil([flag] { return *flag; });
}
eng::Routine LoopsEveryFrame() {
  for (;;) co_await eng::NextFrame();
}
eng::Routine LoopsEveryFixedStep() {
  for (;;) co_await eng::NextFixedStep();
}
// Unlike the long waits, this one ends and starts again about every third frame, so re-entering
// the wait is measured as well.
eng::Routine LoopsOnShortWaits() {
  for (;;) co_await eng::WaitSeconds(0.05f);
}

TEST_F(RoutineFixture, SteadyFramesAllocateNothing) {
  const bool never = false;
  for (int i = 0; i < 100; ++i) {
    eng::StartRoutine(host, WaitsLong());
    eng::StartRoutine(host, WaitsLongRealtime());
    eng::StartRoutine(host, WaitsOnCondition(&never));
    eng::StartRoutine(host, LoopsEveryFrame());
    eng::StartRoutine(host, LoopsEveryFixedStep());
    eng::StartRoutine(host, LoopsOnShortWaits());
  }
  eng::Timer::Interval(0.0f, 0.03f, [] {});
  eng::InvokeRepeating(
      host, [] {}, 0.0f, 0.05f);
  Frames(10);  // lists reach their working size
  // Read after the warm-up, so coroutine frames and list growth are not counted.
  const long before = gAllocations.load();
  Frames(200);
  EXPECT_EQ(gAllocations.load() - before, 0);
  // 100 rounds of 6 routines plus the timer and the repeating call make 602. It shows that the
  // quiet frames were not due to work having ended.
  EXPECT_EQ(routines.TaskCount(), 602);
}

}  // namespace
}  // namespace routine_test
