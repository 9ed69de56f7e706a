// The main-thread queue: one mutex around the incoming lists, callbacks always run outside it.
#include "eng/platform/main_thread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/time.h"

namespace eng {
namespace {

// Carries functions from other threads to the main thread and counts background work whose answers
// are still on their way. Posted functions wait in one shared queue until Drain, run by the system
// in the Input phase, takes out what is ready and calls it. A separate counter with its own mutex
// follows MainThreadWork tickets, so OnPhase can wait for background work before it drains. A
// worker has to post its answer before it releases its ticket, otherwise the wait can end with the
// answer not yet queued.
struct DelayedTask {
  double due = 0;  // unscaled seconds; NaN until the first drain sees it (posted off the main thread)
  double delay = 0;
  std::uint64_t order = 0;
  std::function<void()> fn;
};

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> immediate;
  std::vector<DelayedTask> delayed;
  std::uint64_t nextOrder = 0;
  std::thread::id mainThread;
  bool mainKnown = false;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

struct WorkCount {
  std::mutex mutex;
  std::condition_variable changed;
  int inFlight = 0;
};

WorkCount& TheWork() {
  static WorkCount work;
  return work;
}

// Keeps an exception inside the one callback that threw it, so the rest of the batch in Drain
// still runs.
void RunGuarded(std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("MainThread::Drain: a queued function threw ({})", e.what());
  } catch (...) {
    Log::Error("MainThread::Drain: a queued function threw");
  }
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (!fn) return;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.immediate.push_back(std::move(fn));
}

void MainThread::PostDelayed(double seconds, std::function<void()> fn) {
  if (!fn) return;
  // Written as a negated comparison so that NaN becomes 0 along with the negative values.
  if (!(seconds > 0)) seconds = 0;
  // Asked before the lock is taken: IsMainThread locks the same non-recursive mutex.
  const bool onMain = IsMainThread();
  const double now = onMain ? Time::UnscaledTime() : 0;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  DelayedTask task;
  // Off the main thread the clock is not read. A delay of 0.5 posted there and first seen by a
  // drain at 10.0 becomes due at 10.5, so it counts from that drain and not from the post.
  task.due = onMain ? now + seconds : std::nan("");
  task.delay = seconds;
  task.order = q.nextOrder++;
  task.fn = std::move(fn);
  q.delayed.push_back(std::move(task));
}

// Takes the ready work out under the lock and runs it after unlocking, so a callback may post
// again. What it posts lands in the emptied queue and waits for the next drain, which keeps a
// self-reposting function from looping here. The result counts functions that threw as well.
int MainThread::Drain(double now) {
  Queue& q = TheQueue();
  std::vector<std::function<void()>> ready;
  std::vector<DelayedTask> due;
  {
    std::lock_guard lock(q.mutex);
    // Without an earlier MarkMainThread, the first thread to drain becomes the main thread.
    if (!q.mainKnown) {
      q.mainThread = std::this_thread::get_id();
      q.mainKnown = true;
    }
    ready.swap(q.immediate);
    // A small tolerance: a delay measured in whole frames must not slip a frame on rounding.
    constexpr double kTolerance = 1e-6;
    // Compacts in place: tasks not yet due slide down to keep in their old order, and the leftover
    // tail is erased after the loop.
    auto keep = q.delayed.begin();
    for (auto it = q.delayed.begin(); it != q.delayed.end(); ++it) {
      if (std::isnan(it->due)) it->due = now + it->delay;
      if (it->due <= now + kTolerance) {
        due.push_back(std::move(*it));
      } else {
        if (keep != it) *keep = std::move(*it);
        ++keep;
      }
    }
    q.delayed.erase(keep, q.delayed.end());
  }
  // Every NaN due time was replaced in the loop above, which this ordering relies on. Equal due
  // times fall back to posting order.
  std::sort(due.begin(), due.end(), [](const DelayedTask& a, const DelayedTask& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& fn : ready) RunGuarded(fn);
  for (auto& task : due) RunGuarded(task.fn);
  return static_cast<int>(ready.size() + due.size());
}

bool MainThread::IsMainThread() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.mainKnown && q.mainThread == std::this_thread::get_id();
}

void MainThread::MarkMainThread() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.mainThread = std::this_thread::get_id();
  q.mainKnown = true;
}

void MainThread::Clear() {
  Queue& q = TheQueue();
  std::vector<std::function<void()>> immediate;
  std::vector<DelayedTask> delayed;
  {
    std::lock_guard lock(q.mutex);
    immediate.swap(q.immediate);
    delayed.swap(q.delayed);
  }
  // Destroyed here, outside the lock: a captured object's destructor may post again.
}

std::size_t MainThread::Pending() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.immediate.size() + q.delayed.size();
}

std::function<void()> MainThreadToken::Guard(std::function<void()> fn) const {
  // The weak pointer does not extend the life of the token's flag. The check happens when the
  // function is run, so work queued before the flag died is skipped.
  return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
}

void MainThreadToken::Post(std::function<void()> fn) const {
  MainThread::Post(Guard(std::move(fn)));
}

void MainThreadToken::PostDelayed(double seconds, std::function<void()> fn) const {
  MainThread::PostDelayed(seconds, Guard(std::move(fn)));
}

MainThreadSystem& MainThreadSystem::Install(World& world) {
  // Done even when the system already exists, so the latest caller's thread becomes the main one.
  MainThread::MarkMainThread();
  if (auto* existing = world.GetSystem<MainThreadSystem>()) return *existing;
  auto& system = world.AddSystem<MainThreadSystem>(world);
  world.Subscribe(&system, Phase::Input, -1000);
  return system;
}

MainThreadSystem::~MainThreadSystem() {
  // Empties the whole shared queue, including functions posted by code unrelated to this system.
  MainThread::Clear();
}

MainThreadWork MainThreadWork::Begin() {
  WorkCount& w = TheWork();
  {
    std::lock_guard lock(w.mutex);
    ++w.inFlight;
  }
  MainThreadWork ticket;
  ticket.held_ = true;
  return ticket;
}

MainThreadWork& MainThreadWork::operator=(MainThreadWork&& other) noexcept {
  if (this != &other) {
    // Gives back the ticket already held before taking the other one; otherwise its count would
    // never come down.
    Release();
    held_ = other.held_;
    other.held_ = false;
  }
  return *this;
}

void MainThreadWork::Release() {
  // Makes a second call harmless: the count drops once per held ticket.
  if (!held_) return;
  held_ = false;
  WorkCount& w = TheWork();
  {
    std::lock_guard lock(w.mutex);
    --w.inFlight;
  }
  w.changed.notify_all();
}

int MainThread::WorkInFlight() {
  WorkCount& w = TheWork();
  std::lock_guard lock(w.mutex);
  return w.inFlight;
}

bool MainThread::WaitForWork(double timeoutSeconds) {
  WorkCount& w = TheWork();
  std::unique_lock lock(w.mutex);
  // The condition is tested before any waiting, so zero work returns true at once. The wait lets
  // go of the mutex, which Release needs to lower the count.
  const bool done = w.changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                       [&] { return w.inFlight == 0; });
  if (!done)
    Log::Warning("MainThread::WaitForWork: {} background tasks still running after {} s", w.inFlight,
                 timeoutSeconds);
  return done;
}

void MainThreadSystem::OnPhase(Phase phase) {
  if (phase != Phase::Input) return;
  if (waitForWork_) MainThread::WaitForWork(30.0);
  MainThread::Drain(world_.GetTime().unscaledTime);
}

}  // namespace eng
