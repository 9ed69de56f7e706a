// Main-thread dispatch: work finished on other threads (web answers, service callbacks) is queued here
// and run on the main thread once per frame, so nothing else ever touches game state.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "eng/core/world.h"

namespace eng {

/// Held by background work that will post back to the main thread (a web request, a service check)
/// from the moment it is started until its answer is posted. While any is held, a main-thread system
/// set to wait for work blocks its drain until they are released, so runs that must be deterministic
/// see every answer in the frame after the one that asked. Move-only; releasing twice is harmless.
class MainThreadWork {
 public:
  /// An empty ticket (holds nothing).
  MainThreadWork() = default;
  /// Takes a ticket for work that is starting now.
  static MainThreadWork Begin();
  ~MainThreadWork() { Release(); }
  MainThreadWork(MainThreadWork&& other) noexcept : held_(other.held_) { other.held_ = false; }
  MainThreadWork& operator=(MainThreadWork&& other) noexcept;
  MainThreadWork(const MainThreadWork&) = delete;
  MainThreadWork& operator=(const MainThreadWork&) = delete;
  /// Call after the answer has been posted.
  void Release();

 private:
  bool held_ = false;
};

/// A process-wide queue of functions to run on the main thread.
///
/// `Post` may be called from any thread; the functions run, in posting order, at the next `Drain`
/// (the `MainThreadSystem` drains once per frame in `Phase::Input`). A function posted while a drain
/// runs waits for the next drain, so a callback that re-posts itself cannot starve the frame.
class MainThread {
 public:
  /// Queues `fn` for the next drain. Any thread.
  static void Post(std::function<void()> fn);
  /// Queues `fn` for the first drain at least `seconds` of unscaled time later (a negative or NaN delay
  /// means the next drain). From the main thread the delay counts from now (`Time::UnscaledTime()`);
  /// from another thread it counts from the next drain. Delayed functions due at the same drain run in
  /// due-time order, then posting order.
  static void PostDelayed(double seconds, std::function<void()> fn);
  /// Runs every queued function that is due at unscaled time `now` (seconds). A function that throws
  /// is logged and skipped. Returns how many ran. Main thread only.
  static int Drain(double now);
  /// True on the main thread: the one that called `MarkMainThread` (done by `MainThreadSystem::Install`),
  /// or, before that, the first thread that drained.
  static bool IsMainThread();
  /// Declares the calling thread the main thread.
  static void MarkMainThread();
  /// Drops every queued function without running it (world teardown, tests).
  static void Clear();
  /// Queued functions, immediate and delayed.
  static std::size_t Pending();
  /// Background work started and not yet released.
  static int WorkInFlight();
  /// Blocks until no background work is in flight, or `timeoutSeconds` of real time passed (logged).
  /// Returns whether everything finished. Main thread only.
  static bool WaitForWork(double timeoutSeconds);
};

/// Ties queued work to its owner: work posted through a token is dropped, unrun, once the token is
/// destroyed or reset. Objects that post callbacks capturing `this` hold one as a member. Main thread
/// only (a worker thread is handed a function wrapped by `Wrap` on the main thread instead).
class MainThreadToken {
 public:
  MainThreadToken() = default;
  MainThreadToken(const MainThreadToken&) = delete;
  MainThreadToken& operator=(const MainThreadToken&) = delete;

  /// `MainThread::Post` of `fn`, skipped if the token is gone by then.
  void Post(std::function<void()> fn) const;
  /// `MainThread::PostDelayed` of `fn`, skipped if the token is gone by then.
  void PostDelayed(double seconds, std::function<void()> fn) const;
  /// `fn` wrapped so that calling it does nothing once the token is gone (for callbacks handed to
  /// services that call back on the main thread themselves).
  template <typename Fn>
  auto Wrap(Fn fn) const {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](auto&&... args) {
      if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }
  /// Drops everything posted through the token so far; later posts run as usual.
  void Reset() { alive_ = std::make_shared<bool>(true); }

 private:
  std::function<void()> Guard(std::function<void()> fn) const;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Drains `MainThread` at the start of every frame with the world's unscaled time.
class MainThreadSystem final : public System {
 public:
  /// Adds the system to `world` (once; a second call returns the installed one) and marks the calling
  /// thread as the main thread.
  static MainThreadSystem& Install(World& world);
  /// Drops whatever is still queued: callbacks of a world that has ended must not reach the next one.
  ~MainThreadSystem() override;
  void OnPhase(Phase phase) override;

  /// When set (deterministic headless runs), each drain first waits for the background work in flight,
  /// so answers arrive in the frame after the request whatever the threads' timing.
  void SetWaitForWork(bool wait) { waitForWork_ = wait; }
  /// Use Install; public for World::AddSystem.
  explicit MainThreadSystem(World& world) : world_(world) {}

 private:
  World& world_;
  bool waitForWork_ = false;
};

}  // namespace eng
