// RoutineSystem: owns every running routine, delayed call and timer, and resumes them on time.
//
// Frame waits resume in Phase::Routines (after Update), in the order the routines started waiting;
// fixed-step waits resume in Phase::FixedPost after the physics step. Each waiting routine costs one
// entry in a list (no allocation per frame); its frame is the coroutine frame itself.
//
// Re-entrancy: routines may start, stop or deactivate anything while running, their own routine
// included. Freeing a coroutine frame that is executing is never done: a routine stopped while running
// is marked, finishes its current step and is freed by whoever resumed it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "eng/core/world.h"
#include "eng/routine/routine.h"
#include "eng/routine/wait.h"

namespace eng {

class RoutineSystem final : public System {
 public:
  /// How a running task depends on its owner.
  enum class OwnerRule : uint8_t {
    None,         ///< no owner (unbound timers)
    WhileAlive,   ///< ends when the owner is destroyed (delayed calls, bound timers)
    WhileActive,  ///< ends when the owner is disabled, deactivated or destroyed (routines)
  };

  /// Use Install; public for World::AddSystem.
  explicit RoutineSystem(World& world);
  ~RoutineSystem() override;
  RoutineSystem(const RoutineSystem&) = delete;
  RoutineSystem& operator=(const RoutineSystem&) = delete;

  /// Adds the system to `world` (once; a second call returns the installed one).
  static RoutineSystem& Install(World& world);
  /// The current world's system, or nullptr.
  static RoutineSystem* Find();

  void OnPhase(Phase phase) override;
  void OnComponentDisabled(Component* component) override;

  /// Starts a routine bound to `owner` (see eng::StartRoutine).
  RoutineHandle Start(Component* owner, Routine routine);
  /// Starts a task with the given owner rule and runs it up to its first wait. `owner` may be null
  /// only with OwnerRule::None. Checks nothing about the owner: Start does that for routines.
  RoutineHandle StartTask(Component* owner, OwnerRule rule, Routine routine);
  /// Stops a task (see eng::StopRoutine); a stale or default handle does nothing.
  void Stop(RoutineHandle handle);
  /// Stops the routines (not the delayed calls or timers) started on `owner`. Null does nothing.
  void StopAll(Component* owner);
  /// False once the task finished, was stopped, or its owner no longer allows it to run.
  bool IsRunning(RoutineHandle handle) const;
  /// Makes a task end with `owner` (OwnerRule::WhileAlive). False when the task is not running.
  bool BindToOwner(RoutineHandle handle, Component* owner);
  /// Tasks started and not yet freed (for tests and the debug overlay). A delayed call or timer whose
  /// owner was destroyed while it waited is freed at its next due time, without running.
  int TaskCount() const { return liveTasks_; }

  /// Order in Phase::FixedPost: after the physics step's contact callbacks.
  static constexpr int kFixedPostOrder = 100;

 private:
  friend bool detail::BeginWait(Routine::CoHandle self, const detail::WaitRequest& request);
  friend struct Routine::FinalAwaiter;
  friend class Routine::ChildAwaiter;
  friend struct Routine::promise_type;

  struct Task {
    uint64_t id = 0;  // 0: a free slot
    Routine::CoHandle root;
    Routine::CoHandle leaf;  // the innermost frame, the one suspended on `wait`
    Routine::CoHandle next;  // the frame to resume once the running one suspends (nested hand-offs)
    Handle owner;
    OwnerRule rule = OwnerRule::None;
    bool running = false;  // one of its frames is executing (or its condition is being checked)
    bool stopRequested = false;
    bool finished = false;
    bool dying = false;  // its frames are being freed
    detail::WaitKind wait = detail::WaitKind::None;
    int64_t frame = 0;  // frame count when the wait began
    double due = 0;     // GameTime/RealTime: due time; FixedStep: fixed time when the wait began
    bool (*check)(void*) = nullptr;
    void* context = nullptr;
    bool want = true;
    uint32_t nextFree = 0;
  };
  struct Entry {
    uint32_t slot;
    uint64_t id;
  };
  enum class Readiness : uint8_t { Stale, Waiting, Ready };

  uint32_t AllocateSlot();
  void FreeSlot(uint32_t slot);
  const Task* Lookup(RoutineHandle handle) const;
  bool OwnerAllows(const Task& task) const;
  void Walk(std::vector<Entry>& list, bool fixedPhase);
  Readiness Check(const Entry& entry, bool fixedPhase);
  void Run(uint32_t slot, Routine::CoHandle frame);
  void StopSlot(uint32_t slot);
  void StopOwnedRoutines(Handle owner);
  void DestroySlot(uint32_t slot);

  bool BeginWait(Routine::CoHandle self, const detail::WaitRequest& request);
  void OnFinalSuspend(Routine::CoHandle self);
  bool OnChildAwaited(Routine::CoHandle parent, Routine::CoHandle child);
  void OnException(uint32_t slot, const char* what);

  World& world_;
  std::vector<Task> tasks_ = std::vector<Task>(1);  // slot 0 stays unused: a null handle
  uint32_t freeHead_ = 0;
  int liveTasks_ = 0;
  std::vector<Entry> frameWaits_;
  std::vector<Entry> fixedWaits_;
  bool fixedStale_ = false;
  bool shuttingDown_ = false;
  std::unordered_map<uint64_t, int> tasksPerOwner_;
};

}  // namespace eng
