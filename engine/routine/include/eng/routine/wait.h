// The waits a routine can co_await: game or real seconds, next frame, next fixed step, a condition.
//
// Timing contract (the routine system resumes every frame wait in Phase::Routines, after Update):
// - a wait never ends in the frame it began in, so every wait lasts at least until the next frame;
// - WaitSeconds(s) begun at game time t ends in the first frame whose game time is >= t + s (less
//   10 microseconds of slack for float frame steps: 0.5 s at 0.02 s frames ends on frame 25);
// - NextFixedStep ends in Phase::FixedPost of the next fixed step (after physics).
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "eng/routine/routine.h"

namespace eng {

namespace detail {

enum class WaitKind : uint8_t { None, Frame, GameTime, RealTime, Predicate, FixedStep };

/// What a suspending routine waits for.
struct WaitRequest {
  WaitKind kind = WaitKind::Frame;
  double seconds = 0;  ///< GameTime/RealTime: the delay, or the due time when `absolute`
  bool absolute = false;
  bool (*check)(void*) = nullptr;  ///< Predicate: evaluates the awaiter's condition
  void* context = nullptr;
  bool want = true;  ///< Predicate: the value that ends the wait
};

/// Registers the wait of the suspending routine `self`. Returns false when the routine should go on
/// without suspending (a condition that already holds).
bool BeginWait(Routine::CoHandle self, const WaitRequest& request);

}  // namespace detail

/// The awaitable behind the time and frame waits.
class [[nodiscard]] WaitAwaiter {
 public:
  explicit WaitAwaiter(detail::WaitRequest request) : request_(request) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::CoHandle self) const { return detail::BeginWait(self, request_); }
  void await_resume() const noexcept {}

 private:
  detail::WaitRequest request_;
};

/// Waits `seconds` of game time (stands still while the time scale is 0). A negative value waits
/// one frame; NaN logs an error and waits one frame.
inline WaitAwaiter WaitSeconds(float seconds) {
  return WaitAwaiter({detail::WaitKind::GameTime, static_cast<double>(seconds)});
}
/// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitSecondsRealtime(float seconds) {
  return WaitAwaiter({detail::WaitKind::RealTime, static_cast<double>(seconds)});
}
/// Waits until the routine phase of the next frame.
inline WaitAwaiter NextFrame() {
  return WaitAwaiter({detail::WaitKind::Frame});
}
/// Waits until Phase::FixedPost of the next fixed step (none run while the time scale is 0).
inline WaitAwaiter NextFixedStep() {
  return WaitAwaiter({detail::WaitKind::FixedStep});
}

/// The awaitable of WaitUntil/WaitWhile. Keeps the condition inside the routine's frame, so waiting
/// allocates nothing.
template <typename Predicate>
class [[nodiscard]] ConditionAwaiter {
 public:
  ConditionAwaiter(Predicate predicate, bool want) : predicate_(std::move(predicate)), want_(want) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::CoHandle self) {
    detail::WaitRequest request;
    request.kind = detail::WaitKind::Predicate;
    request.check = &Check;
    request.context = this;
    request.want = want_;
    return detail::BeginWait(self, request);
  }
  void await_resume() const noexcept {}

 private:
  static bool Check(void* self) {
    return static_cast<bool>(static_cast<ConditionAwaiter*>(self)->predicate_());
  }

  Predicate predicate_;
  bool want_;
};

/// Goes on at once when `predicate()` is already true; otherwise checks it every frame in the
/// routine phase and resumes in the first frame it returns true. The predicate must stay callable
/// for as long as the routine waits.
template <typename Predicate>
ConditionAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate) {
  return {std::forward<Predicate>(predicate), true};
}
/// The opposite of WaitUntil: waits as long as `predicate()` returns true.
template <typename Predicate>
ConditionAwaiter<std::decay_t<Predicate>> WaitWhile(Predicate&& predicate) {
  return {std::forward<Predicate>(predicate), false};
}

}  // namespace eng
