// RoutineSystem: task slots, wait lists, resuming on time, and stopping without freeing a running frame.
//
// [SECTION] Installation and phases
// [SECTION] Starting and stopping
// [SECTION] Waiting and resuming
// [SECTION] Frame hand-offs
#include "eng/routine/routine_system.h"

#include <algorithm>
#include <string>

#include "eng/core/assert.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "scheduled_call.h"

namespace eng {
namespace {

// Process-wide so a handle from an earlier world never matches a task of a later one.
uint64_t gLastTaskId = 0;

// Frame steps are floats summed into a double clock, so 25 steps of 0.02 s fall a hair short of 0.5 s.
// The slack is far below any frame length, so it never moves a wait a whole frame early.
constexpr double kTimeSlack = 1e-5;

uint64_t OwnerKey(Handle h) {
  return (uint64_t{h.index} << 32) | h.generation;
}

// Why a routine cannot run on `owner` now, or nullptr when it can.
const char* RefusalReason(const Component* owner) {
  const Object* object = owner->GetObject();
  if (!object) return "it is not attached to an object";
  if (owner->IsBeingDestroyed()) return "it is being destroyed";
  if (!object->ActiveInHierarchy()) return "the object is inactive";
  if (!owner->Enabled()) return "it is disabled";
  return nullptr;
}

std::string Describe(const Component* c) {
  const Object* object = c->GetObject();
  return fmt::format("{} on '{}'", c->TypeName(), object ? object->Name() : std::string());
}

}  // namespace

// [SECTION] Installation and phases

RoutineSystem::RoutineSystem(World& world) : world_(world) {}

RoutineSystem::~RoutineSystem() {
  shuttingDown_ = true;
  // Frames freed here may stop other tasks from their destructors; the slot checks make that a no-op.
  for (uint32_t slot = 1; slot < tasks_.size(); ++slot) DestroySlot(slot);
}

RoutineSystem& RoutineSystem::Install(World& world) {
  if (RoutineSystem* existing = world.GetSystem<RoutineSystem>()) return *existing;
  RoutineSystem& system = world.AddSystem<RoutineSystem>(world);
  world.Subscribe(&system, Phase::Routines);
  world.Subscribe(&system, Phase::FixedPost, kFixedPostOrder);
  world.WatchComponentDisable(&system);
  return system;
}

RoutineSystem* RoutineSystem::Find() {
  World* world = World::Current();
  return world ? world->GetSystem<RoutineSystem>() : nullptr;
}

void RoutineSystem::OnPhase(Phase phase) {
  if (phase == Phase::FixedPost) {
    Walk(fixedWaits_, true);
    return;
  }
  if (phase != Phase::Routines) return;
  // Fixed steps stop while paused; drop stopped fixed-step waiters here so the list cannot grow.
  if (fixedStale_) {
    fixedStale_ = false;
    std::erase_if(fixedWaits_, [&](const Entry& e) {
      const Task& t = tasks_[e.slot];
      return t.id != e.id || t.wait != detail::WaitKind::FixedStep;
    });
  }
  Walk(frameWaits_, false);
}

void RoutineSystem::OnComponentDisabled(Component* component) {
  StopOwnedRoutines(component->GetHandle());
}

// [SECTION] Starting and stopping

uint32_t RoutineSystem::AllocateSlot() {
  if (freeHead_ != 0) {
    const uint32_t slot = freeHead_;
    freeHead_ = tasks_[slot].nextFree;
    return slot;
  }
  tasks_.emplace_back();
  return static_cast<uint32_t>(tasks_.size() - 1);
}

void RoutineSystem::FreeSlot(uint32_t slot) {
  Task& t = tasks_[slot];
  if (t.owner.index != 0) {
    auto it = tasksPerOwner_.find(OwnerKey(t.owner));
    if (it != tasksPerOwner_.end() && --it->second <= 0) tasksPerOwner_.erase(it);
  }
  t = Task();
  t.nextFree = freeHead_;
  freeHead_ = slot;
  --liveTasks_;
}

const RoutineSystem::Task* RoutineSystem::Lookup(RoutineHandle handle) const {
  if (handle.id_ == 0 || handle.slot_ >= tasks_.size()) return nullptr;
  const Task& t = tasks_[handle.slot_];
  return t.id == handle.id_ && !t.dying ? &t : nullptr;
}

bool RoutineSystem::OwnerAllows(const Task& task) const {
  if (task.rule == OwnerRule::None) return true;
  const auto* owner = static_cast<const Component*>(HandleTable::Resolve(task.owner));
  if (!owner || owner->IsBeingDestroyed()) return false;
  return task.rule == OwnerRule::WhileAlive || RefusalReason(owner) == nullptr;
}

RoutineHandle RoutineSystem::Start(Component* owner, Routine routine) {
  if (!routine) {
    Log::Error("StartRoutine: the routine is empty (moved from or already started)");
    return {};
  }
  if (!owner) {
    Log::Error("StartRoutine: no owner given");
    return {};
  }
  if (const char* reason = RefusalReason(owner)) {
    Log::Error("StartRoutine: couldn't start the routine of {}: {}", Describe(owner), reason);
    return {};
  }
  return StartTask(owner, OwnerRule::WhileActive, std::move(routine));
}

RoutineHandle RoutineSystem::StartTask(Component* owner, OwnerRule rule, Routine routine) {
  ENG_ASSERT(owner || rule == OwnerRule::None, "an owner rule without an owner");
  Routine::CoHandle root = routine.Release();
  if (!root) return {};
  if (root.promise().system && !root.done()) {
    // Its frame is still inside the routine awaiting it; freeing it here would pull it from under that one.
    Log::Error("StartRoutine: the routine is already running inside another routine");
    return {};
  }
  if (shuttingDown_ || root.done()) {
    root.destroy();
    return {};
  }
  const uint32_t slot = AllocateSlot();
  Task& t = tasks_[slot];
  t.id = ++gLastTaskId;
  t.root = root;
  t.leaf = root;
  t.rule = rule;
  if (owner) {
    t.owner = owner->GetHandle();
    ++tasksPerOwner_[OwnerKey(t.owner)];
  }
  ++liveTasks_;
  root.promise().system = this;
  root.promise().slot = slot;
  const RoutineHandle handle(slot, t.id);
  Run(slot, root);
  return handle;
}

void RoutineSystem::Stop(RoutineHandle handle) {
  if (Lookup(handle)) StopSlot(handle.slot_);
}

void RoutineSystem::StopAll(Component* owner) {
  if (owner) StopOwnedRoutines(owner->GetHandle());
}

void RoutineSystem::StopOwnedRoutines(Handle owner) {
  if (tasksPerOwner_.find(OwnerKey(owner)) == tasksPerOwner_.end()) return;
  // Stopping runs frame destructors, which may start tasks: index and re-read the size every turn.
  for (uint32_t slot = 1; slot < tasks_.size(); ++slot) {
    const Task& t = tasks_[slot];
    if (t.id != 0 && t.owner == owner && t.rule == OwnerRule::WhileActive) StopSlot(slot);
  }
}

bool RoutineSystem::IsRunning(RoutineHandle handle) const {
  const Task* t = Lookup(handle);
  return t && !t->stopRequested && !t->finished && OwnerAllows(*t);
}

bool RoutineSystem::BindToOwner(RoutineHandle handle, Component* owner) {
  if (!IsRunning(handle) || !owner) return false;
  Task& t = tasks_[handle.slot_];
  if (t.owner.index != 0) {
    auto it = tasksPerOwner_.find(OwnerKey(t.owner));
    if (it != tasksPerOwner_.end() && --it->second <= 0) tasksPerOwner_.erase(it);
  }
  t.owner = owner->GetHandle();
  if (t.rule == OwnerRule::None) t.rule = OwnerRule::WhileAlive;
  ++tasksPerOwner_[OwnerKey(t.owner)];
  if (owner->IsBeingDestroyed()) StopSlot(handle.slot_);
  return true;
}

void RoutineSystem::StopSlot(uint32_t slot) {
  Task& t = tasks_[slot];
  if (t.id == 0 || t.dying) return;
  if (t.running) {
    // Its frame is on the call stack: let it reach its next wait, then whoever resumed it frees it.
    t.stopRequested = true;
    return;
  }
  DestroySlot(slot);
}

void RoutineSystem::DestroySlot(uint32_t slot) {
  Task& t = tasks_[slot];
  if (t.id == 0 || t.dying) return;
  ENG_ASSERT(!t.running, "freeing the frame of a routine that is executing");
  t.dying = true;
  if (t.wait == detail::WaitKind::FixedStep) fixedStale_ = true;
  t.wait = detail::WaitKind::None;
  // Frees the nested routines too: each is owned by a local of the frame awaiting it.
  Routine::CoHandle root = t.root;
  root.destroy();
  FreeSlot(slot);
}

// [SECTION] Waiting and resuming

bool RoutineSystem::BeginWait(Routine::CoHandle self, const detail::WaitRequest& request) {
  const uint32_t slot = self.promise().slot;
  if (tasks_[slot].stopRequested) return true;
  if (request.kind == detail::WaitKind::Predicate) {
    if (request.check(request.context) == request.want) return false;
    if (tasks_[slot].stopRequested) return true;  // the condition stopped its own routine
  }
  const TimeState& time = world_.GetTime();
  Task& t = tasks_[slot];
  t.leaf = self;
  t.wait = request.kind;
  t.frame = time.frameCount;
  t.check = request.check;
  t.context = request.context;
  t.want = request.want;
  switch (request.kind) {
    case detail::WaitKind::GameTime:
      t.due = request.absolute ? request.seconds
                               : (time.inFixedStep ? time.fixedTime : time.time) +
                                     detail::SanitizeDelay(request.seconds, "WaitSeconds");
      break;
    case detail::WaitKind::RealTime:
      t.due = request.absolute
                  ? request.seconds
                  : time.unscaledTime + detail::SanitizeDelay(request.seconds, "WaitSecondsRealtime");
      break;
    case detail::WaitKind::FixedStep:
      t.due = time.fixedTime;
      break;
    default:
      break;
  }
  const Entry entry{slot, t.id};
  if (request.kind == detail::WaitKind::FixedStep) {
    fixedWaits_.push_back(entry);
  } else {
    frameWaits_.push_back(entry);
  }
  return true;
}

void RoutineSystem::Walk(std::vector<Entry>& list, bool fixedPhase) {
  // Waits begun during the walk are appended past `count` and kept for a later phase.
  const size_t count = list.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const Entry entry = list[i];
    switch (Check(entry, fixedPhase)) {
      case Readiness::Waiting:
        list[kept++] = entry;
        break;
      case Readiness::Ready: {
        Task& t = tasks_[entry.slot];
        t.wait = detail::WaitKind::None;
        if (t.stopRequested || !OwnerAllows(t)) {
          DestroySlot(entry.slot);
        } else {
          Run(entry.slot, t.leaf);
        }
        break;
      }
      case Readiness::Stale:
        break;
    }
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
             list.begin() + static_cast<std::ptrdiff_t>(count));
}

RoutineSystem::Readiness RoutineSystem::Check(const Entry& entry, bool fixedPhase) {
  Task& t = tasks_[entry.slot];
  if (t.id != entry.id || t.dying) return Readiness::Stale;
  const TimeState& time = world_.GetTime();
  if (fixedPhase) {
    if (t.wait != detail::WaitKind::FixedStep) return Readiness::Stale;
    return time.fixedTime > t.due ? Readiness::Ready : Readiness::Waiting;
  }
  switch (t.wait) {
    case detail::WaitKind::Frame:
    case detail::WaitKind::GameTime:
    case detail::WaitKind::RealTime:
    case detail::WaitKind::Predicate:
      break;
    default:
      return Readiness::Stale;
  }
  // A wait never ends in the frame it began in.
  if (time.frameCount <= t.frame) return Readiness::Waiting;
  switch (t.wait) {
    case detail::WaitKind::GameTime:
      return time.time + kTimeSlack >= t.due ? Readiness::Ready : Readiness::Waiting;
    case detail::WaitKind::RealTime:
      return time.unscaledTime + kTimeSlack >= t.due ? Readiness::Ready : Readiness::Waiting;
    case detail::WaitKind::Predicate:
      break;
    default:
      return Readiness::Ready;
  }
  // The condition is game code: it may stop this very routine, so it counts as running meanwhile.
  t.running = true;
  bool met = true;
  try {
    met = t.check(t.context) == t.want;
  } catch (const std::exception& e) {
    OnException(entry.slot, e.what());
  } catch (...) {
    OnException(entry.slot, "unknown exception");
  }
  Task& after = tasks_[entry.slot];
  after.running = false;
  return met || after.stopRequested ? Readiness::Ready : Readiness::Waiting;
}

void RoutineSystem::Run(uint32_t slot, Routine::CoHandle frame) {
  tasks_[slot].running = true;
  // A trampoline instead of symmetric transfer: entering or leaving a nested routine comes back here
  // first, so a long run of nested routines that finish at once cannot grow the stack (unoptimised
  // builds do not turn the transfer into a tail call).
  while (frame) {
    tasks_[slot].next = {};
    frame.resume();
    frame = tasks_[slot].next;
  }
  Task& t = tasks_[slot];
  t.running = false;
  if (t.finished || t.stopRequested) DestroySlot(slot);
}

// [SECTION] Frame hand-offs

void RoutineSystem::OnFinalSuspend(Routine::CoHandle self) {
  const Routine::promise_type& p = self.promise();
  Task& t = tasks_[p.slot];
  if (!p.parent) {
    t.finished = true;
  } else if (!t.stopRequested) {
    t.leaf = p.parent;
    t.next = p.parent;
  }
}

bool RoutineSystem::OnChildAwaited(Routine::CoHandle parent, Routine::CoHandle child) {
  const uint32_t slot = parent.promise().slot;
  if (tasks_[slot].stopRequested) return true;
  Routine::promise_type& c = child.promise();
  if (c.system) {
    Log::Error("Routine: awaited a routine that is already running; going on without waiting");
    return false;
  }
  c.system = this;
  c.slot = slot;
  c.parent = parent;
  tasks_[slot].leaf = child;
  tasks_[slot].next = child;
  return true;
}

void RoutineSystem::OnException(uint32_t slot, const char* what) {
  Task& t = tasks_[slot];
  t.stopRequested = true;
  const auto* owner = static_cast<const Component*>(HandleTable::Resolve(t.owner));
  if (owner) {
    Log::Error("Routine: an exception stopped a routine of {}: {}", Describe(owner), what);
  } else {
    Log::Error("Routine: an exception stopped a timer or delayed call: {}", what);
  }
}

}  // namespace eng
