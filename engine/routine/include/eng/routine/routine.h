// Routine: the return type of timed routines (C++20 coroutines), and the handle to a running one.
//
// A routine is a member function (or free function) returning eng::Routine that co_awaits the waits
// of eng/routine/wait.h or another Routine:
//
//   eng::Routine Doll::KillAllTargets() {
//     for (;;) {
//       Shoot(NextTarget());
//       co_await eng::WaitSeconds(timeDelayEachKill);
//     }
//   }
//   handle = eng::StartRoutine(this, KillAllTargets());
//
// Calling a routine function only creates it; nothing of its body runs until StartRoutine (or a parent
// routine awaiting it). Write routines as functions, not capturing lambdas: a lambda's captures live in
// the lambda object, which is gone after the first wait.
#pragma once

#include <cstdint>
#include <utility>

#include "eng/routine/std_coroutine.h"

namespace eng {

class Component;
class RoutineSystem;

class Routine {
 public:
  struct promise_type;
  using CoHandle = std::coroutine_handle<promise_type>;

  /// Ends a routine: a nested one has the routine awaiting it continue at once.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoHandle self) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() noexcept { return Routine(CoHandle::from_promise(*this)); }
    // Suspended at creation so StartRoutine can bind the routine before its body runs.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    /// Logs the exception and stops the whole routine (a nested routine stops its parents too).
    void unhandled_exception() const noexcept;

    RoutineSystem* system = nullptr;  ///< set once started or awaited
    uint32_t slot = 0;                ///< the running routine this frame belongs to
    CoHandle parent;                  ///< the routine awaiting this one, when nested
  };

  /// `co_await child`: runs the child at once up to its first wait; the awaiting routine continues
  /// when the child finishes. An empty or finished child is passed straight through.
  class ChildAwaiter {
   public:
    explicit ChildAwaiter(CoHandle child) : child_(child) {}
    bool await_ready() const noexcept { return !child_ || child_.done(); }
    bool await_suspend(CoHandle parent) const noexcept;
    void await_resume() const noexcept {}

   private:
    CoHandle child_;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  /// Frees the coroutine frame (and, through its locals, any nested routine it is awaiting).
  ~Routine() { Reset(); }

  /// True while this object owns a coroutine frame.
  explicit operator bool() const { return static_cast<bool>(h_); }
  ChildAwaiter operator co_await() const noexcept { return ChildAwaiter(h_); }
  /// Gives up ownership of the frame (the routine system takes it when the routine starts).
  CoHandle Release() noexcept { return std::exchange(h_, {}); }

 private:
  explicit Routine(CoHandle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

  CoHandle h_;
};

/// Names a started routine. Stays valid (and harmless) after the routine ends: IsRunning turns false
/// and stopping it does nothing. A default handle names nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  /// True until the routine finishes or is stopped (by handle, by its owner or by the world ending).
  bool IsRunning() const;
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class RoutineSystem;
  RoutineHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
  uint32_t slot_ = 0;
  uint64_t id_ = 0;
};

/// Starts `routine` bound to `owner` and runs it at once, inside this call, up to its first wait.
/// The routine is stopped when the owner is disabled, deactivated (itself or an ancestor) or
/// destroyed; its frame is freed before the owner is, and it never runs again afterwards.
/// On an inactive or disabled owner, or without a RoutineSystem in the world, this logs an error,
/// frees the routine without running it and returns a handle that is not running.
/// @param owner the component the routine belongs to; not null
RoutineHandle StartRoutine(Component* owner, Routine routine);
/// Stops the routine. Safe from inside any routine, itself included: a routine that is running right
/// now finishes its current step (up to its next wait) and is then freed without resuming.
void StopRoutine(RoutineHandle handle);
/// Stops every routine started on `owner` (delayed calls and timers are left alone).
void StopAllRoutines(Component* owner);

}  // namespace eng
