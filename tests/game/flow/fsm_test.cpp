// Hook order, re-entrant walks, allocation-free frames and the exact diagnostics of the state machine.
#include "flow/fsm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "eng/core/log.h"

namespace {

// Counts heap allocations while armed, to prove the per-frame walk stays off the heap.
bool gCountAllocations = false;
// Set to zero by the frame test just before it arms the flag, so allocations counted earlier
// cannot leak into its result.
int gAllocations = 0;

}  // namespace

// Replaces the global allocator for the whole test program; the default array form forwards here
// and is counted too. Size 0 asks for one byte because malloc(0) may return null, which would be
// taken for running out of memory.
void* operator new(std::size_t size) {
  if (gCountAllocations) ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Kept out of line so the compiler does not pair the inlined free with a new-expression.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may call the sized or the unsized form, so both must release with free what malloc
// handed out.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using game::FSM;
using game::FSMState;

constexpr int kA = 1;
constexpr int kB = 2;
constexpr int kGo = 5;

// Writes every hook it receives into a shared journal; the reactions let a case act mid-walk.
class Probe : public game::FSMAction {
 public:
  // The journal is held by reference and must outlive the probe.
  Probe(FSMState* owner, std::string name, std::vector<std::string>& journal)
      : FSMAction(owner), name_(std::move(name)), journal_(journal) {}

  void OnEnter() override {
    FSMAction::OnEnter();
    // Recorded before the reaction runs. A reaction that changes state triggers further hooks, and
    // their entries must come after this one for the journal to show the true order.
    journal_.push_back(name_ + ".enter");
    if (onEnter) onEnter();
  }
  void OnUpdate() override {
    FSMAction::OnUpdate();
    journal_.push_back(name_ + ".update");
    if (onUpdate) onUpdate();
  }
  void OnExit() override {
    FSMAction::OnExit();
    journal_.push_back(name_ + ".exit");
  }
  // This text appears in the machine's messages, so the expected logs below depend on it.
  std::string ToString() const override { return "Probe " + name_; }

  std::function<void()> onEnter;
  std::function<void()> onUpdate;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// Machine "Test": state A holds a then a2, state B holds b, event kGo leads from A to B.
// x (made for B) and late (made for A) start detached.
struct Rig {
  // Member order matters. The journal and the machine come first because the probes refer to both,
  // and destruction in reverse order removes the probes before either.
  std::vector<std::string> journal;
  FSM fsm{"Test"};
  FSMState* stateA = fsm.AddState(kA);
  FSMState* stateB = fsm.AddState(kB);
  Probe a{stateA, "a", journal};
  Probe a2{stateA, "a2", journal};
  Probe b{stateB, "b", journal};
  Probe x{stateB, "x", journal};
  Probe late{stateA, "late", journal};

  Rig() {
    stateA->AddTransition(kGo, stateB);
    stateA->AddAction(&a);
    stateA->AddAction(&a2);
    stateB->AddAction(&b);
  }
  // Detach like a real owner does before its actions go away.
  ~Rig() {
    // A case may attach any probe to either state, so each pair is tried; removing one that is not
    // attached just returns false. Without this, the probes would be destroyed while attached and
    // log a warning. Exits written here do not matter, as the journal has been compared by then.
    for (Probe* p : {&a, &a2, &b, &x, &late}) {
      stateA->RemoveAction(p);
      stateB->RemoveAction(p);
    }
  }
};

// One row of the table: act runs on a new Rig, then the journal, the log lines and the final state
// must match exactly. An unexpected extra hook or message fails the case too.
struct Case {
  const char* name;
  std::function<void(Rig&)> act;
  std::vector<std::string> journal;
  std::vector<std::string> logs;  // "warning: ..." / "error: ..."
  int state;                      // expected current state id, 0 for none
};

// googletest finds this by argument type and prints the case name in place of the object's raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::vector<std::string> Rendered(const eng::LogCapture& capture) {
  std::vector<std::string> lines;
  for (const eng::LogRecord& r : capture.Records()) {
    // Any level other than Error is rendered as a warning.
    lines.push_back((r.level == eng::LogLevel::Error ? "error: " : "warning: ") + r.text);
  }
  return lines;
}

const std::vector<Case> kCases = {
    {"FrameCallbacksBeforeFirstChangeDoNothing",
     [](Rig& r) {
       // With no current state the frame callbacks return silently, unlike SendEvent, which warns
       // in the next case.
       r.fsm.Update();
       r.fsm.LateUpdate();
       r.fsm.FixedUpdate();
     },
     {},
     {},
     0},
    {"QueriesBeforeFirstChangeAreSafe",
     [](Rig& r) {
       r.fsm.SendEvent(kGo);
       // The machine answers -1 for no state, while the table's state column uses 0.
       // ResolveTransition returns null without a message, so only two log lines are expected.
       EXPECT_EQ(r.fsm.GetCurrentState(), -1);
       EXPECT_EQ(r.fsm.ResolveTransition(kGo), nullptr);
     },
     {},
     {"warning: FSM::SendEvent: no current state (FSM Test, event 5)",
      "error: FSM::GetCurrentState: no current state (FSM Test)"},
     0},
    {"DuplicateStateIdIsRefusedAndFirstKept",
     [](Rig& r) {
       EXPECT_EQ(r.fsm.AddState(kA), nullptr);
       // The refused call returned null but left the first state and its actions in place, so both
       // still enter.
       r.fsm.Start(kA);
     },
     {"a.enter", "a2.enter"},
     {"warning: The FSM already contains: 1"},
     kA},
    {"StartWithUnknownIdChangesNothing",
     [](Rig& r) { r.fsm.Start(9); },
     {},
     {"warning: The FSM doesn't contain: 9"},
     0},
    {"DuplicateActionRunsOnce",
     [](Rig& r) {
       r.stateA->AddAction(&r.a);
       r.fsm.Start(kA);
     },
     {"a.enter", "a2.enter"},
     {"warning: This state already contains Probe a"},
     kA},
    {"ActionMadeForAnotherStateStillRuns",
     [](Rig& r) {
       // The owner given at construction only decides the warning. The action is attached all the
       // same and runs third, in the order it was added.
       r.stateA->AddAction(&r.x);
       r.fsm.Start(kA);
     },
     {"a.enter", "a2.enter", "x.enter"},
     {"warning: This state doesn't own Probe x"},
     kA},
    {"RemovingLiveActionExitsItOnceAndDetaches",
     [](Rig& r) {
       r.fsm.Start(kA);
       EXPECT_TRUE(r.stateA->RemoveAction(&r.a));
       // The first removal already ran the exit, because the state was current. The second finds
       // nothing, returns false and adds no second exit.
       EXPECT_FALSE(r.stateA->RemoveAction(&r.a));
       r.fsm.Update();
     },
     {"a.enter", "a2.enter", "a.exit", "a2.update"},
     {},
     kA},
    {"RemovingFromStateNotCurrentDoesNotExit",
     [](Rig& r) {
       r.fsm.Start(kA);
       // B is not current, so b gets no exit; entering B afterwards then runs no hook at all.
       EXPECT_TRUE(r.stateB->RemoveAction(&r.b));
       r.fsm.ChangeToState(r.stateB);
     },
     {"a.enter", "a2.enter", "a.exit", "a2.exit"},
     {},
     kB},
    {"SharedActionDetachedFromOtherStateStaysLive",
     [](Rig& r) {
       r.stateB->AddAction(&r.a);
       r.fsm.Start(kA);
       // The probe is attached to both states. Taking it off B, which is not current, neither
       // exits it nor detaches it from A.
       EXPECT_TRUE(r.stateB->RemoveAction(&r.a));
       r.fsm.Update();
     },
     {"a.enter", "a2.enter", "a.update", "a2.update"},
     {"warning: This state doesn't own Probe a"},
     kA},
    {"EnterThatChangesStateCutsTheEnterWalk",
     [](Rig& r) {
       // The change happens inside a's enter, so a2 never enters, yet a2 still exits. Exit hooks
       // must therefore cope with not having been entered.
       r.a.onEnter = [&r] { r.fsm.ChangeToState(r.stateB); };
       r.fsm.Start(kA);
     },
     {"a.enter", "a.exit", "a2.exit", "b.enter"},
     {},
     kB},
    {"ChangeToCurrentStateExitsThenEnters",
     [](Rig& r) {
       r.fsm.Start(kA);
       // A change to the current state is not ignored: it runs a full exit and a full enter.
       r.fsm.ChangeToState(r.stateA);
     },
     {"a.enter", "a2.enter", "a.exit", "a2.exit", "a.enter", "a2.enter"},
     {},
     kA},
    {"UpdateThatChangesStateEndsTheFrame",
     [](Rig& r) {
       r.fsm.Start(kA);
       // The frame stops at the change: a2 gets no update, and neither does b, although B is
       // already current.
       r.a.onUpdate = [&r] { r.fsm.ChangeToState(r.stateB); };
       r.fsm.Update();
     },
     {"a.enter", "a2.enter", "a.update", "a.exit", "a2.exit", "b.enter"},
     {},
     kB},
    {"ActionAddedDuringUpdateRunsTheSameFrame",
     [](Rig& r) {
       r.fsm.Start(kA);
       // The walk has to cope with its list growing under it, as late is reached in the same
       // frame. Joining a live state does not enter the action, so there is no late.enter.
       r.a.onUpdate = [&r] { r.stateA->AddAction(&r.late); };
       r.fsm.Update();
     },
     {"a.enter", "a2.enter", "a.update", "a2.update", "late.update"},
     {},
     kA},
    {"EventWithTransitionChangesState",
     [](Rig& r) {
       r.fsm.Start(kA);
       EXPECT_EQ(r.fsm.ResolveTransition(kGo), r.stateB);
       // Sent through the state instead of the machine, with the same effect.
       r.stateA->SendEvent(kGo);
     },
     {"a.enter", "a2.enter", "a.exit", "a2.exit", "b.enter"},
     {},
     kB},
    {"EventWithoutTransitionStays",
     [](Rig& r) {
       r.fsm.Start(kA);
       r.fsm.SendEvent(9);
     },
     {"a.enter", "a2.enter"},
     {"warning: The current state 1 of FSM Test has no transition for event 9"},
     kA},
    {"DuplicateTransitionKeepsFirstTarget",
     [](Rig& r) {
       // The second target would be A itself. Had it replaced the first, the case would end in A
       // with its hooks run again.
       r.stateA->AddTransition(kGo, r.stateA);
       r.fsm.Start(kA);
       r.fsm.SendEvent(kGo);
     },
     {"a.enter", "a2.enter", "a.exit", "a2.exit", "b.enter"},
     {"error: state 1 already contains transition for 5"},
     kB},
    {"DestroyedActionDetachesItself",
     [](Rig& r) {
       auto gone = std::make_unique<Probe>(r.stateA, "gone", r.journal);
       r.stateA->AddAction(gone.get());
       // Destroyed while still attached. If the destructor did not detach it, Start would call
       // into freed memory.
       gone.reset();
       r.fsm.Start(kA);
     },
     {"a.enter", "a2.enter"},
     {"warning: FSMAction::~FSMAction: destroyed while attached to state 1; detached"},
     kA},
};

class FSMCases : public testing::TestWithParam<Case> {};

TEST_P(FSMCases, HooksStateAndLogs) {
  const Case& c = GetParam();
  // The rig is built before the capture starts and outlives it, so messages from its setup and
  // teardown stay out of the comparison.
  Rig rig;
  eng::LogCapture capture;
  c.act(rig);
  EXPECT_EQ(rig.journal, c.journal);
  EXPECT_EQ(Rendered(capture), c.logs);
  EXPECT_EQ(rig.fsm.CurrentState() ? rig.fsm.CurrentState()->GetId() : 0, c.state);
}

INSTANTIATE_TEST_SUITE_P(FSM, FSMCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           // googletest allows only letters, digits and underscores here, and each
                           // name must be unique.
                           return std::string(info.param.name);
                         });

// Leaves the hooks to the base class, since the probe's journal would itself allocate and spoil
// the count.
class Silent : public game::FSMAction {
 public:
  using FSMAction::FSMAction;
};

TEST(FSMFrames, CallbacksAllocateNothing) {
  FSM fsm{"Frames"};
  FSMState* state = fsm.AddState(kA);
  Silent first{state};
  Silent second{state};
  state->AddAction(&first);
  state->AddAction(&second);
  fsm.Start(kA);

  gAllocations = 0;
  // Armed only after Start, so the memory used by building the machine is not counted.
  gCountAllocations = true;
  for (int frame = 0; frame < 100; ++frame) {
    fsm.FixedUpdate();
    fsm.Update();
    fsm.LateUpdate();
    // Changing to the current state adds the exit and enter walks to each frame, so they are
    // measured as well.
    fsm.ChangeToState(state);
  }
  // Disarmed before the check, because googletest may allocate while reporting.
  gCountAllocations = false;
  EXPECT_EQ(gAllocations, 0);

  // The actions are locals destroyed before the machine, so they are detached first, as in Rig.
  state->RemoveAction(&first);
  state->RemoveAction(&second);
}

}  // namespace
