// Starting, nesting and stopping routines; owners going away; routines stopping themselves.
#include "eng/routine/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/routine/wait.h"
#include "routine_fixture.h"

namespace routine_test {
namespace {

// Marks in `log` when the frame holding it is freed (so tests see locals unwound at stop time).
struct UnwindMark {
  // Not owned. It is written to when the routine's frame is freed, so it must outlive the routine.
  std::vector<std::string>* log;
  std::string text;
  // Runs when the body ends, throws or is destroyed while waiting, so its place in the log shows
  // when the frame was freed.
  ~UnwindMark() { log->push_back(text); }
};

// Logs one line per step and waits a frame after each; a count of 2 gives name:0, name:1, name:end
// and name:freed. The name is taken by value because the body goes on running after the caller's
// temporary is gone.
eng::Routine Steps(std::vector<std::string>* log, std::string name, int count) {
  // First local in the body, so it covers the rest of it. It is built only once the body runs, so
  // a routine that was never started logs no ":freed".
  UnwindMark mark{log, name + ":freed"};
  for (int i = 0; i < count; ++i) {
    log->push_back(name + ":" + std::to_string(i));
    co_await eng::NextFrame();
  }
  log->push_back(name + ":end");
}

using Log = std::vector<std::string>;

TEST_F(RoutineFixture, StartRunsTheBodyUpToItsFirstWaitInsideTheCall) {
  const eng::RoutineHandle h = eng::StartRoutine(host, Steps(&log, "r", 2));
  EXPECT_EQ(log, (Log{"r:0"}));
  EXPECT_TRUE(h.IsRunning());
  // Start already ran step 0, so this frame ends the first wait and runs step 1.
  Frames(1);
  EXPECT_EQ(log, (Log{"r:0", "r:1"}));
  Frames(1);
  EXPECT_EQ(log, (Log{"r:0", "r:1", "r:end", "r:freed"}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(routines.TaskCount(), 0);
}

TEST_F(RoutineFixture, CreatingARoutineRunsNothingUntilItIsStarted) {
  {
    // Calling the coroutine only creates its frame; destroying the unstarted object at the end of
    // the scope frees it.
    eng::Routine unstarted = Steps(&log, "r", 1);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (Log{}));  // the frame was freed before the body's first line
}

eng::Routine Parent(Log* log) {
  log->push_back("parent:begin");
  co_await Steps(log, "child", 2);
  // The frame number shows whether going from child to parent costs an extra frame.
  log->push_back("parent:after child at " + std::to_string(eng::Time::FrameCount()));
  co_await eng::NextFrame();
  log->push_back("parent:end");
}

TEST_F(RoutineFixture, NestedRoutineRunsAtOnceAndItsParentResumesTheFrameItFinishes) {
  const eng::RoutineHandle h = eng::StartRoutine(host, Parent(&log));
  EXPECT_EQ(log, (Log{"parent:begin", "child:0"}));
  Frames(1);
  EXPECT_EQ(log.back(), "child:1");
  Frames(1);
  // The child waits twice, so it ends in frame 2. Its locals are freed before the parent goes on,
  // and the parent does so in that same frame 2.
  EXPECT_EQ(log, (Log{"parent:begin", "child:0", "child:1", "child:end", "child:freed",
                      "parent:after child at 2"}));
  Frames(1);
  EXPECT_EQ(log.back(), "parent:end");
  EXPECT_FALSE(h.IsRunning());
}

eng::Routine CountsAndEnds(int* count) {
  ++*count;
  // This makes the function a coroutine even though it has no wait; it ends during the step that
  // started it.
  co_return;
}

eng::Routine AwaitsManyThatEndAtOnce(int* count, int children) {
  for (int i = 0; i < children; ++i) co_await CountsAndEnds(count);
  co_await eng::NextFrame();
}

TEST_F(RoutineFixture, LongRunOfNestedRoutinesThatEndAtOnceDoesNotGrowTheStack) {
  int count = 0;
  // The million children all run inside this call, with no frame in between. If each finished
  // child resumed its parent through a nested call, the stack would grow with every child and
  // overflow.
  eng::StartRoutine(host, AwaitsManyThatEndAtOnce(&count, 1000000));
  EXPECT_EQ(count, 1000000);
}

// Adds a third level, so that stopping the outermost routine has to reach through a chain of two
// awaited ones.
eng::Routine GrandParent(Log* log) {
  UnwindMark mark{log, "grandparent:freed"};
  co_await Parent(log);
  log->push_back("grandparent:end");
}

TEST_F(RoutineFixture, StoppingAParentFreesTheNestedRoutinesItAwaits) {
  const eng::RoutineHandle h = eng::StartRoutine(host, GrandParent(&log));
  Frames(1);
  eng::StopRoutine(h);
  // The frames are freed from the innermost outwards, and neither "parent:after child" nor
  // "grandparent:end" appears: the waiting parents are not resumed when their child is stopped.
  EXPECT_EQ(log, (Log{"parent:begin", "child:0", "child:1", "child:freed", "grandparent:freed"}));
  Frames(5);
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(routines.TaskCount(), 0);
}

TEST_F(RoutineFixture, StopByHandleFreesTheFrameAtOnceAndLeavesOthersRunning) {
  const eng::RoutineHandle a = eng::StartRoutine(host, Steps(&log, "a", 10));
  const eng::RoutineHandle b = eng::StartRoutine(host, Steps(&log, "b", 10));
  eng::StopRoutine(a);
  // The routine was waiting, so its locals are unwound inside StopRoutine, before any further
  // frame.
  EXPECT_EQ(log, (Log{"a:0", "b:0", "a:freed"}));
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  Frames(1);
  EXPECT_EQ(log.back(), "b:1");
  eng::StopRoutine(a);  // stopping twice, or a default handle, does nothing
  eng::StopRoutine(eng::RoutineHandle());
  EXPECT_TRUE(b.IsRunning());
}

TEST_F(RoutineFixture, StopAllStopsOnlyThatOwnersRoutines) {
  // A second component with its own routine, to show that the stop goes by owner and not by world.
  auto* other = eng::CreateObject("b")->AddComponent<Host>();
  const eng::RoutineHandle a1 = eng::StartRoutine(host, Steps(&log, "a1", 10));
  const eng::RoutineHandle a2 = eng::StartRoutine(host, Steps(&log, "a2", 10));
  const eng::RoutineHandle b = eng::StartRoutine(other, Steps(&log, "b", 10));
  eng::StopAllRoutines(host);
  EXPECT_FALSE(a1.IsRunning());
  EXPECT_FALSE(a2.IsRunning());
  EXPECT_TRUE(b.IsRunning());
}

// A routine living in its owner: it touches the owner on every step, so any resume after the owner
// is freed is a use after free (the sanitizer build catches it). Results go to the test's variables,
// which outlive the owner.
class Stepper : public Host {
 public:
  eng::Routine Run(int* stepsSeen, bool* freedWithOwnerAlive) {
    struct Unwind {
      eng::Ref<Stepper> owner;
      bool* out;
      // The reference turns false once the component is gone, so this records whether the owner
      // was still alive when the frame was freed.
      ~Unwind() { *out = static_cast<bool>(owner); }
    };
    // Holds a checked reference instead of relying on `this`, which could not tell a live owner
    // from a destroyed one.
    Unwind unwind{eng::Ref<Stepper>(this), freedWithOwnerAlive};
    for (;;) {
      ++steps;
      *stepsSeen = steps;
      co_await eng::NextFrame();
    }
  }
};

struct OwnerCase {
  const char* name;
  // Ends the owner in one particular way. It gets the parent, the child and the component, and
  // each case uses the one it needs.
  std::function<void(eng::Object* parent, eng::Object* child, Stepper* owner)> act;
  int extraSteps;  // a deferred destroy lets the routine run once more in the frame it was asked in
};
void PrintTo(const OwnerCase& c, std::ostream* os) {
  *os << c.name;
}

class OwnerEnds : public RoutineFixture, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerEnds, RoutineIsFreedWhileTheOwnerStillExistsAndNeverRunsAgain) {
  // The owner sits on a child object, so that the cases can also act on an ancestor.
  eng::Object* parent = eng::CreateObject("parent");
  eng::Object* child = eng::CreateObject("child", parent);
  auto* owner = child->AddComponent<Stepper>();
  int steps = 0;
  // Starts false, so the check below also fails if the frame is never freed at all.
  bool freedWithOwnerAlive = false;
  const eng::RoutineHandle h = eng::StartRoutine(owner, owner->Run(&steps, &freedWithOwnerAlive));
  Frames(3);
  // One step inside StartRoutine and one in each of three frames make 4.
  ASSERT_EQ(steps, 4);
  GetParam().act(parent, child, owner);
  Frames(10);
  // For a deferred destroy this is 4 + 1 = 5; the other cases stop the routine before it can take
  // another step.
  EXPECT_EQ(steps, 4 + GetParam().extraSteps);
  EXPECT_TRUE(freedWithOwnerAlive);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(routines.TaskCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, OwnerEnds,
    ::testing::Values(
        OwnerCase{"Disabled", [](eng::Object*, eng::Object*, Stepper* c) { c->SetEnabled(false); }, 0},
        OwnerCase{"ObjectDeactivated", [](eng::Object*, eng::Object* o, Stepper*) { o->SetActive(false); },
                  0},
        OwnerCase{"AncestorDeactivated", [](eng::Object* p, eng::Object*, Stepper*) { p->SetActive(false); },
                  0},
        OwnerCase{"ComponentDestroyed", [](eng::Object*, eng::Object*, Stepper* c) { eng::Destroy(c); }, 1},
        OwnerCase{"ObjectDestroyed", [](eng::Object*, eng::Object* o, Stepper*) { eng::Destroy(o); }, 1},
        OwnerCase{"AncestorDestroyedNow",
                  [](eng::Object* p, eng::Object*, Stepper*) { eng::DestroyImmediate(p); }, 0}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

// The ways in which a routine ends itself from within its own running step.
enum class SelfAction {
  StopOwnHandle,
  StopAllOnOwner,
  DisableOwner,
  DeactivateOwnObject,
  DestroyOwnObjectNow
};

// The handle comes by pointer because its value exists only after StartRoutine returns. The
// routine reads it later, when the test has filled it in.
eng::Routine StopsItself(Host* owner, const eng::RoutineHandle* self, SelfAction action, bool inFirstStep,
                         Log* log) {
  // The log belongs to the fixture, so it can still be written after the owner has been destroyed.
  UnwindMark mark{log, "freed"};
  // With inFirstStep set, the action happens while StartRoutine is still on the stack and the
  // caller has no handle yet.
  if (!inFirstStep) co_await eng::NextFrame();
  log->push_back("before");
  switch (action) {
    case SelfAction::StopOwnHandle:
      eng::StopRoutine(*self);
      break;
    case SelfAction::StopAllOnOwner:
      eng::StopAllRoutines(owner);
      break;
    case SelfAction::DisableOwner:
      owner->SetEnabled(false);
      break;
    case SelfAction::DeactivateOwnObject:
      owner->GetObject()->SetActive(false);
      break;
    case SelfAction::DestroyOwnObjectNow:
      // The owner goes away while this body is still executing, so the coroutine frame has to stay
      // valid until the next wait.
      eng::DestroyImmediate(owner->GetObject());
      break;
  }
  log->push_back("between");  // the current step still runs to its end; the owner is not touched
  // This is the first point where the body is suspended, and so the first where its frame can be
  // freed; "after" must not be logged.
  co_await eng::NextFrame();
  log->push_back("after");
}

struct SelfCase {
  const char* name;
  SelfAction action;
  bool inFirstStep;
};
void PrintTo(const SelfCase& c, std::ostream* os) {
  *os << c.name;
}

class SelfStop : public RoutineFixture, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(SelfStop, TheStepFinishesThenTheFrameIsFreedWithoutResuming) {
  const SelfCase& c = GetParam();
  eng::RoutineHandle self;
  self = eng::StartRoutine(host, StopsItself(host, &self, c.action, c.inFirstStep, &log));
  Frames(3);
  // The same log is expected for each action, in the first step or a later one: the step is
  // completed, then the frame is unwound.
  EXPECT_EQ(log, (Log{"before", "between", "freed"}));
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(routines.TaskCount(), 0);
}

// StopOwnHandle is paired only with a later step, since the handle is still empty during the first
// one. The first-step cases use actions that go through the owner.
INSTANTIATE_TEST_SUITE_P(
    Safety, SelfStop,
    ::testing::Values(SelfCase{"StopOwnHandle", SelfAction::StopOwnHandle, false},
                      SelfCase{"StopAllOnOwner", SelfAction::StopAllOnOwner, false},
                      SelfCase{"StopAllInFirstStep", SelfAction::StopAllOnOwner, true},
                      SelfCase{"DisableOwner", SelfAction::DisableOwner, false},
                      SelfCase{"DeactivateInFirstStep", SelfAction::DeactivateOwnObject, true},
                      SelfCase{"DeactivateOwnObject", SelfAction::DeactivateOwnObject, false},
                      SelfCase{"DestroyOwnObjectNow", SelfAction::DestroyOwnObjectNow, false}),
    [](const ::testing::TestParamInfo<SelfCase>& info) { return std::string(info.param.name); });

// Stops the other routine in its first step, which here runs inside a StartRoutine call made by
// that very routine.
eng::Routine StopsAnother(const eng::RoutineHandle* victim, Log* log) {
  eng::StopRoutine(*victim);
  log->push_back("b:stopped a");
  co_await eng::NextFrame();
  log->push_back("b:next");
}

eng::Routine StartsItsOwnStopper(Host* owner, const eng::RoutineHandle* self, Log* log) {
  co_await eng::NextFrame();
  // The new routine runs up to its first wait before this returns, so this one is stopped while it
  // is in the middle of its own step.
  eng::StartRoutine(owner, StopsAnother(self, log));
  log->push_back("a:after start");
  co_await eng::NextFrame();
  log->push_back("a:never");
}

TEST_F(RoutineFixture, RoutineStoppedByTheRoutineItStartedFinishesItsStepOnly) {
  eng::RoutineHandle a;
  a = eng::StartRoutine(host, StartsItsOwnStopper(host, &a, &log));
  Frames(3);
  // "b:stopped a" comes first because b runs inside a's call, then a completes its step. In the
  // next frame only b goes on: stopping a does not stop the routine it started.
  EXPECT_EQ(log, (Log{"b:stopped a", "a:after start", "b:next"}));
  EXPECT_FALSE(a.IsRunning());
}

eng::Routine StopsOnResume(const eng::RoutineHandle* victim, Log* log) {
  co_await eng::NextFrame();
  // Frees the victim before the next line, so "victim:freed" is logged ahead of "stopper".
  eng::StopRoutine(*victim);
  log->push_back("stopper");
}

TEST_F(RoutineFixture, RoutineStoppedEarlierInTheSameFrameDoesNotResume) {
  // Still empty when the stopper starts, but filled in before the first frame, when the stopper
  // reads it.
  eng::RoutineHandle victim;
  eng::StartRoutine(host, StopsOnResume(&victim, &log));  // waits first, so it resumes first
  victim = eng::StartRoutine(host, Steps(&log, "victim", 5));
  Frames(2);
  // In frame 1 both routines are due. The stopper goes first, and the victim must then be skipped
  // although its wait ends in that same frame: "victim:1" is absent.
  EXPECT_EQ(log, (Log{"victim:0", "victim:freed", "stopper"}));  // freed at once: it was waiting
}

eng::Routine ConditionStopsItsRoutine(const eng::RoutineHandle* self, int* checks, Log* log) {
  UnwindMark mark{log, "freed"};
  co_await eng::WaitUntil([self, checks] {
    // The stop arrives while the system is evaluating this routine's own condition, so the routine
    // is neither running its body nor simply waiting.
    if (++*checks == 3) eng::StopRoutine(*self);
    return false;
  });
  log->push_back("after");
}

TEST_F(RoutineFixture, ConditionMayStopItsOwnRoutine) {
  int checks = 0;
  eng::RoutineHandle self;
  self = eng::StartRoutine(host, ConditionStopsItsRoutine(&self, &checks, &log));
  Frames(5);
  // Five frames ran, but the condition is not asked again after the third check, the one that
  // stopped the routine.
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(log, (Log{"freed"}));
}

struct RefusalCase {
  const char* name;
  // Puts the host into the state to be refused and returns the owner to pass on, which may be
  // null.
  std::function<Host*(Host* host)> prepare;
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class StartRefused : public RoutineFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StartRefused, LogsAndNeverRunsTheBody) {
  eng::LogCapture capture;
  const eng::RoutineHandle h = eng::StartRoutine(GetParam().prepare(host), Steps(&log, "r", 3));
  Frames(2);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, GetParam().message));
  // Empty, without even "r:freed": the refused routine was destroyed before its body began, so no
  // mark existed to be unwound.
  EXPECT_EQ(log, (Log{}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(routines.TaskCount(), 0);
}

// In the messages, Host comes from TypeName and 'a' is the name the fixture gives its object.
// Changing either breaks these texts.
INSTANTIATE_TEST_SUITE_P(
    Errors, StartRefused,
    ::testing::Values(
        RefusalCase{"InactiveObject",
                    [](Host* h) {
                      // The component stays enabled here, so the message has to name the object as
                      // the cause, in contrast to the next case.
                      h->GetObject()->SetActive(false);
                      return h;
                    },
                    "StartRoutine: couldn't start the routine of Host on 'a': the object is inactive"},
        RefusalCase{"DisabledOwner",
                    [](Host* h) {
                      h->SetEnabled(false);
                      return h;
                    },
                    "StartRoutine: couldn't start the routine of Host on 'a': it is disabled"},
        RefusalCase{"NoOwner", [](Host*) -> Host* { return nullptr; }, "StartRoutine: no owner given"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Uses a plain TEST because the fixture would install the routine system.
TEST(RoutineWithoutSystem, StartLogsAndFreesTheRoutine) {
  eng::World world;
  auto* host = eng::CreateObject("a")->AddComponent<Host>();
  eng::LogCapture capture;
  Log log;
  const eng::RoutineHandle h = eng::StartRoutine(host, Steps(&log, "r", 1));
  EXPECT_TRUE(capture.Contains(
      eng::LogLevel::Error,
      "StartRoutine: no RoutineSystem in the world (install it with RoutineSystem::Install)"));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(log, (Log{}));
}

eng::Routine Throws(Log* log) {
  UnwindMark mark{log, "thrower:freed"};
  // Waiting first makes the exception leave the body during a frame, not inside StartRoutine.
  co_await eng::NextFrame();
  throw std::runtime_error("boom");
}

eng::Routine AwaitsThrower(Log* log) {
  // The parent does not continue after a child that threw; the line below must stay out of the
  // log.
  co_await Throws(log);
  log->push_back("parent:after child");
}

TEST_F(RoutineFixture, ExceptionLogsAndStopsTheWholeRoutine) {
  eng::LogCapture capture;
  const eng::RoutineHandle h = eng::StartRoutine(host, AwaitsThrower(&log));
  // The exception is raised in the first of these frames and must not come out of world.Frame; it
  // ends up in the log with the owner and the text from what().
  Frames(3);
  EXPECT_TRUE(
      capture.Contains(eng::LogLevel::Error, "Routine: an exception stopped a routine of Host on 'a': boom"));
  EXPECT_EQ(log, (Log{"thrower:freed"}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(routines.TaskCount(), 0);
}

TEST(RoutineWorldEnd, WaitingRoutinesAreFreedWithTheWorld) {
  // Outside the inner scope, because the waiting routine writes to it while the world is being
  // destroyed.
  Log log;
  {
    eng::World world;
    eng::RoutineSystem::Install(world);
    auto* host = eng::CreateObject("a")->AddComponent<Host>();
    eng::StartRoutine(host, Steps(&log, "r", 100));
    world.Frame(0.02f);
  }
  // One frame gives r:1, then the end of the world frees the routine in the middle of its wait, so
  // there is no "r:end".
  EXPECT_EQ(log, (Log{"r:0", "r:1", "r:freed"}));
}

}  // namespace
}  // namespace routine_test
