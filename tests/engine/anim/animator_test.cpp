// Animator: transitions (conditions, exit times, triggers, any-state, exits), cross-fades, events on the fake
// clock, state behaviours, layer blending, hiding, rebinding, clocks and parameter errors.
#include <functional>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "eng/core/log.h"
#include "eng/core/time.h"

namespace {
using animtest::AnimTest;
using animtest::ArmHeld;
using eng::AnimatorConditionMode;
using eng::AnimatorController;
using eng::AnimatorParameterType;

// Builds a star of states around Idle, with one outgoing transition per parameter type. Idle is
// added first and is where a fresh animator starts. Each clip lasts 1 s and holds the arm at its
// own angle (0, 10, 20, 30, 40), so normalised time equals seconds and the pose tells which state
// plays. A new controller is made per call, so tests never share one.
std::shared_ptr<AnimatorController> Branching() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Run", AnimatorParameterType::Bool);
  c->AddParameter("Speed", AnimatorParameterType::Float);
  c->AddParameter("Mode", AnimatorParameterType::Int);
  c->AddParameter("Jump", AnimatorParameterType::Trigger);
  // The reference is used again after more states are added, so AddState has to leave earlier
  // states where they are.
  auto& idle = c->AddState("Idle", ArmHeld("Idle", 0));
  // No exit time or duration is given here or below, so a met condition switches the state within
  // a single frame.
  idle.AddTransition(c->AddState("Run", ArmHeld("Run", 10))).When("Run", AnimatorConditionMode::If);
  idle.AddTransition(c->AddState("Fast", ArmHeld("Fast", 20)))
      .When("Speed", AnimatorConditionMode::Greater, 5);
  idle.AddTransition(c->AddState("Two", ArmHeld("Two", 30))).When("Mode", AnimatorConditionMode::Equals, 2);
  idle.AddTransition(c->AddState("Jumping", ArmHeld("Jumping", 40))).When("Jump", AnimatorConditionMode::If);
  return c;
}

class AnimatorTest : public AnimTest {};

// Each row attaches a fresh controller, applies one change and runs one frame, so a parameter set
// by one row cannot decide the next. Greater is strict: Speed 6 leads to Fast while 5 stays in
// Idle.
TEST_F(AnimatorTest, ConditionsChooseTheTransition) {
  struct Case {
    const char* what;
    // Runs after the controller is attached, because the parameters it sets are the ones that
    // controller declares.
    std::function<void(eng::Animator&)> set;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing set", [](eng::Animator&) {}, "Idle"},
      {"bool set", [](eng::Animator& a) { a.SetBool("Run", true); }, "Run"},
      {"float above", [](eng::Animator& a) { a.SetFloat("Speed", 6); }, "Fast"},
      {"float at the threshold", [](eng::Animator& a) { a.SetFloat("Speed", 5); }, "Idle"},
      {"int equal", [](eng::Animator& a) { a.SetInteger("Mode", 2); }, "Two"},
      {"int other", [](eng::Animator& a) { a.SetInteger("Mode", 3); }, "Idle"},
      {"trigger", [](eng::Animator& a) { a.SetTrigger("Jump"); }, "Jumping"},
      {"trigger reset",
       [](eng::Animator& a) {
         a.SetTrigger("Jump");
         a.ResetTrigger("Jump");
       },
       "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    animator->SetController(Branching());
    c.set(*animator);
    Run(kDt);
    EXPECT_TRUE(In(c.expected));
  }
}

// Hop is a 0.5 s one-shot that returns to Idle by exit time alone, so any second visit to Hop must
// come from the trigger.
TEST_F(AnimatorTest, TriggerFiresOneTransitionAndWaitsUntilUsed) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Hop", AnimatorParameterType::Trigger);
  auto& idle = c->AddState("Idle", ArmHeld("Idle", 0));
  auto& hop = c->AddState("Hop", ArmHeld("Hop", 50, 0.5f, false));
  idle.AddTransition(hop).When("Hop", AnimatorConditionMode::If);
  // Exit time is counted in clip lengths: 1.0 of a 0.5 s clip is 0.5 s after entering. Without a
  // condition, reaching it is enough.
  hop.AddTransition(idle).ExitTime(1.0f);
  animator->SetController(c);

  animator->SetTrigger("Hop");
  Run(kDt);
  EXPECT_TRUE(In("Hop"));
  // Longer than Hop's 0.5 s, so the return to Idle has happened and a trigger still set would
  // already have started Hop again.
  Run(0.6f);
  // Consumed by the first transition: back to idle and staying there.
  EXPECT_TRUE(In("Idle"));
  Run(1.0f);
  EXPECT_TRUE(In("Idle"));

  // Set while no transition of the current state uses it: kept until one does.
  animator->SetTrigger("Hop");
  Run(kDt);
  EXPECT_TRUE(In("Hop"));
  // Hop's own transition does not test the trigger, so it stays set. Hop ends after 0.5 s, Idle
  // uses the trigger at once, and the check 0.6 s later finds the second Hop under way.
  animator->SetTrigger("Hop");
  Run(0.6f);
  EXPECT_TRUE(In("Hop")) << "the trigger set during Hop fires again from Idle";
  Run(0.6f);
  EXPECT_TRUE(In("Idle"));
  Run(1.0f);
  EXPECT_TRUE(In("Idle"));
}

// A transition with both a condition and an exit time starts only when the condition holds as the
// exit time is passed, and that chance comes once per loop: at 0.75, 1.75 and so on.
TEST_F(AnimatorTest, ExitTimeGatesEachLoopAndCrossFadeBlends) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Go", AnimatorParameterType::Bool);
  auto& a = c->AddState("A", ArmHeld("A", 0));
  auto& b = c->AddState("B", ArmHeld("B", -90));
  a.AddTransition(b).When("Go", AnimatorConditionMode::If).ExitTime(0.75f).Duration(0.5f);
  animator->SetController(c);
  animator->SetBool("Go", true);

  // Eleven frames of 1/16 s, one short of the exit time: Go is already true, yet the fade must not
  // begin.
  Run(0.6875f);
  EXPECT_TRUE(In("A"));
  EXPECT_FALSE(animator->IsInTransition(0));
  Run(kDt);  // reaches 0.75
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("B"));
  Run(0.25f);  // half way through the fade
  EXPECT_NEAR(Arm(), -45.0f, 0.5f);
  // Five frames: four finish the 0.5 s fade and one more runs with B as the current state.
  Run(0.3125f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(In("B"));
  EXPECT_NEAR(Arm(), -90.0f, 0.5f);

  // The condition turning true after this loop's exit time waits for the next loop.
  animator->SetController(c);
  // Attaching the controller again starts A from zero with Go back at its default, false. Had Go
  // stayed true, the fade would have begun at 0.75, inside this run.
  Run(0.875f);
  animator->SetBool("Go", true);
  Run(0.625f);  // 1.5 s: half way through the second loop
  EXPECT_FALSE(animator->IsInTransition(0));
  Run(0.3125f);  // passed 1.75
  EXPECT_TRUE(animator->IsInTransition(0));
}

// Records every callback as "Callback State normalizedTime".
class Probe : public eng::StateMachineBehaviour {
 public:
  // Borrows the vector, so several probes can write to one log and the order between states is
  // kept. The vector must outlive the callbacks.
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo& s, int) override { Add("Enter", s); }
  void OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& s, int) override { Add("Update", s); }
  void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo& s, int) override { Add("Exit", s); }
  void OnStateMachineExit(eng::Animator&, int) override { log_->push_back("MachineExit"); }
  void OnStateMachineEnter(eng::Animator&, int) override { log_->push_back("MachineEnter"); }

 private:
  // Knows the state names A and B and writes anything else as "?", so a state to be probed should
  // be registered under one of those. A line reads "Update A 0.250 len 2.0": time in clip lengths,
  // then the clip's seconds.
  void Add(const char* what, const eng::AnimatorStateInfo& s) {
    const char* name = s.IsName("A") ? "A" : s.IsName("B") ? "B" : "?";
    log_->push_back(fmt::format("{} {} {:.3f} len {:.1f}", what, name, s.normalizedTime, s.length));
  }
  std::vector<std::string>* log_;
};

TEST_F(AnimatorTest, BehavioursSeeEnterUpdateExitWithNormalisedTime) {
  std::vector<std::string> log;
  auto c = std::make_shared<AnimatorController>();
  auto& a = c->AddState("A", ArmHeld("A", 0, 2.0f, false));
  auto& b = c->AddState("B", ArmHeld("B", 0, 1.0f));
  a.AddBehaviour<Probe>(&log);
  b.AddBehaviour<Probe>(&log);
  a.AddTransition(b).ExitTime(1.0f);
  animator->SetController(c);
  // Eight frames, each 0.125 of A's 2 s clip. The frame that enters A logs no Update, so the first
  // one reads 0.250. The eighth frame reaches 1.000 and logs Exit A and Enter B instead of an
  // Update.
  Run(2.0f, 0.25f);
  const std::vector<std::string> expected = {
      "Enter A 0.000 len 2.0",  "Update A 0.250 len 2.0", "Update A 0.375 len 2.0",
      "Update A 0.500 len 2.0", "Update A 0.625 len 2.0", "Update A 0.750 len 2.0",
      "Update A 0.875 len 2.0", "Exit A 1.000 len 2.0",   "Enter B 0.000 len 1.0",
  };
  EXPECT_EQ(log, expected);
  log.clear();
  Run(0.25f, 0.25f);
  EXPECT_EQ(log, std::vector<std::string>{"Update B 0.250 len 1.0"});

  // A disabled behaviour hears nothing.
  animator->GetBehaviour<Probe>()->SetEnabled(false);
  log.clear();
  animator->Play("A");
  Run(0.25f, 0.25f);
  // GetBehaviour returned A's probe, the first one added, so Enter A is not logged while B's probe
  // still reports. B leaves at the 0.250 it had reached, since Play switches state before the
  // frame's time is added.
  EXPECT_EQ(log, std::vector<std::string>{"Exit B 0.250 len 1.0"});
}

// Idle moves to Walk by itself, so the hit arrives in a state with no transition of its own for
// it. The exit transition names no target and leads back to Idle, the default, not to Walk.
TEST_F(AnimatorTest, AnyStateTransitionInterruptsAndExitReturnsToTheDefault) {
  std::vector<std::string> log;
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Hit", AnimatorParameterType::Trigger);
  auto& idle = c->AddState("Idle", ArmHeld("Idle", 0));
  auto& walk = c->AddState("Walk", ArmHeld("Walk", 20));
  // Named A for Probe's sake; the clip inside is called Hit.
  auto& hit = c->AddState("A", ArmHeld("Hit", 60, 0.5f, false));
  idle.AddTransition(walk).ExitTime(0.5f);
  c->Layer(0).AddAnyStateTransition(hit).When("Hit", AnimatorConditionMode::If);
  hit.AddExitTransition().ExitTime(1.0f);
  hit.AddBehaviour<Probe>(&log);
  animator->SetController(c);

  Run(0.6f);
  EXPECT_TRUE(In("Walk"));
  animator->SetTrigger("Hit");
  Run(kDt);
  EXPECT_TRUE(In("A"));
  Run(0.3f);
  EXPECT_TRUE(In("A")) << "the any-state transition does not restart its own destination";
  // Brings the time in the hit state past its 0.5 s, yet leaves Idle well short of its own 0.5 s
  // exit to Walk.
  Run(0.3f);
  EXPECT_TRUE(In("Idle"));
  // Guards the indexing below. The exit transition reports MachineExit before the state's own
  // Exit, hence the last two entries.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "Enter A 0.000 len 0.5");
  EXPECT_EQ(log[log.size() - 2], "MachineExit");
  EXPECT_EQ(log.back().substr(0, 6), "Exit A");
}

// Records events with the game time they arrive at.
class Listener : public eng::Behaviour, public eng::AnimationEventReceiver {
 public:
  // Keeps the name alone, in order of arrival; the handlers set in the test take the times.
  void OnAnimationEvent(const eng::AnimationEvent& e) override { heard.push_back(e.functionName); }
  std::vector<std::string> heard;
};

// The looping clip has four events, added out of time order, and three get a handler. Nobody has
// none, which separates what handlers receive from what the receiver component hears.
TEST_F(AnimatorTest, EventsFireAtTheirClipTimesOncePerLoop) {
  auto clip = eng::ClipBuilder("Throwing", 1.0f)
                  .Loop()
                  .Key(eng::Bone::UpperArmR, 0, {0, 0, 0})
                  .Event(0.0f, "Start")
                  .Event(0.25f, "Step")
                  .Event(0.75f, "ThrowPaper", 7)
                  .Event(0.5f, "Nobody")
                  .Build();
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Throwing", clip);
  animator->SetController(c);
  std::vector<std::pair<std::string, double>> calls;
  for (const char* name : {"Start", "Step", "ThrowPaper"}) {
    animator->SetEventHandler(name, [&calls](const eng::AnimationEvent& e) {
      // The integer is appended when it is not zero, so ThrowPaper with 7 is recorded as
      // "ThrowPaper7", which shows that the parameter arrives too.
      calls.emplace_back(e.functionName + (e.intParameter ? std::to_string(e.intParameter) : ""),
                         eng::Time::CurrentTime());
    });
  }
  auto* listener = figure->AddComponent<Listener>();
  eng::LogCapture log;
  // 34 frames, two full loops and a little more. The times can be compared exactly because
  // multiples of 1/16 s have no rounding error.
  Run(2.125f);

  // Each at the frame that reaches its time; the one at 0 on the first frame and at every loop.
  const std::vector<std::pair<std::string, double>> expected = {
      {"Start", kDt}, {"Step", 0.25},        {"ThrowPaper7", 0.75}, {"Start", 1.0},
      {"Step", 1.25}, {"ThrowPaper7", 1.75}, {"Start", 2.0}};
  EXPECT_EQ(calls, expected);
  // Start at 0, 1 and 2 s makes three; Step, Nobody and ThrowPaper come twice each: 3 + 6 = 9.
  EXPECT_EQ(listener->heard.size(), 9u) << "the receiver hears every event, unhandled ones included";
  EXPECT_EQ(log.Count("Animator: event Nobody has no handler on Figure"), 0) << "the receiver took it";

  // A clip that does not loop delivers its end event once.
  eng::DestroyImmediate(listener);
  auto once = eng::ClipBuilder("Once", 0.5f).Key(eng::Bone::Head, 0, {0, 0, 0}).Event(0.5f, "Done").Build();
  auto c2 = std::make_shared<AnimatorController>();
  c2->AddState("Once", once);
  animator->SetController(c2);
  Run(2.0f);
  // The listener had to be destroyed first: it would have taken Done, and no warning would be
  // logged.
  EXPECT_EQ(log.Count("Animator: event Done has no handler on Figure"), 1);
  int done = 0;
  animator->SetEventHandler("Done", [&](const eng::AnimationEvent&) { ++done; });
  // Starts the finished state anew, so its end event is due once more; running four clip lengths
  // must still give a single call.
  animator->Play("Once");
  Run(2.0f);
  EXPECT_EQ(done, 1);
}

// The base holds the arm at 20. Override moves towards the layer's 80: at weight 0.5, 20 + 0.5 *
// 60 = 50. Additive puts the weighted 30 on top: at 0.5, 20 + 15 = 35. Turning about one axis
// keeps this plain arithmetic.
TEST_F(AnimatorTest, LayerWeightsBlendOverAndOnTheBase) {
  struct Case {
    eng::AnimatorLayerBlending blending;
    float weight;
    float arm;
  };
  const Case cases[] = {
      {eng::AnimatorLayerBlending::Override, 0.0f, 20}, {eng::AnimatorLayerBlending::Override, 0.5f, 50},
      {eng::AnimatorLayerBlending::Override, 1.0f, 80}, {eng::AnimatorLayerBlending::Additive, 0.5f, 35},
      {eng::AnimatorLayerBlending::Additive, 1.0f, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.blending) << " " << k.weight);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Base", eng::ClipBuilder("Base", 1)
                            .Loop()
                            .Key(eng::Bone::UpperArmL, 0, {20, 0, 0})
                            .Key(eng::Bone::UpperLegL, 0, {10, 0, 0})
                            .Build());
    auto& layer = c->AddLayer("Arms", 1.0f, k.blending);
    // Limits the layer to the arm. Wave also keys the leg at 70, so a leg that leaves the base's
    // 10 shows the mask being ignored.
    layer.mask = {std::string(eng::BonePath(eng::Bone::UpperArmL))};
    const float layerArm = k.blending == eng::AnimatorLayerBlending::Override ? 80.0f : 30.0f;
    c->AddState("Wave",
                eng::ClipBuilder("Wave", 1)
                    .Loop()
                    .Key(eng::Bone::UpperArmL, 0, {layerArm, 0, 0})
                    .Key(eng::Bone::UpperLegL, 0, {70, 0, 0})
                    .Build(),
                layer.index);
    animator->SetController(c);
    // Comes after SetController, since the layer is looked up by name in the attached controller.
    animator->SetLayerWeight(animator->GetLayerIndex("Arms"), k.weight);
    Run(kDt);
    EXPECT_NEAR(Arm(), k.arm, 0.5f);
    EXPECT_NEAR(animtest::PitchOf(BoneAt(eng::Bone::UpperLegL)), 10.0f, 0.5f) << "outside the layer's mask";
  }
}

TEST_F(AnimatorTest, HidingKeepsOrResetsTheState) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    animator->SetController(Branching());
    animator->SetKeepStateOnDisable(keep);
    animator->SetBool("Run", true);
    Run(0.5f);
    ASSERT_TRUE(In("Run"));
    const float before = animator->GetCurrentStateInfo(0).normalizedTime;
    figure->SetActive(false);
    Run(1.0f);
    figure->SetActive(true);
    // Read before any frame runs, so the reset, or its absence, is already visible once the figure
    // is active again.
    EXPECT_EQ(animator->GetBool("Run"), keep);
    Run(kDt);
    if (keep) {
      EXPECT_TRUE(In("Run"));
      // One frame beyond the value before hiding: the second spent inactive adds nothing.
      EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, before + kDt, 1e-4f);
    } else {
      EXPECT_TRUE(In("Idle"));
      EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, kDt, 1e-4f);
    }
  }
}

TEST_F(AnimatorTest, RebindRestoresTheRestPoseAndDefaults) {
  animator->SetController(Branching());
  animator->SetBool("Run", true);
  Run(0.25f);
  ASSERT_TRUE(In("Run"));
  ASSERT_NEAR(Arm(), 10.0f, 0.5f);
  // No frame runs after this, so pose, parameters and state must all be back by the time the call
  // returns.
  animator->Rebind();
  EXPECT_NEAR(Arm(), 0.0f, 1e-3f);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_TRUE(In("Idle"));
  EXPECT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ClockSpeedAndPlay) {
  animator->SetController(Branching());
  auto* other = eng::CreateObject("Other");
  eng::BuildHumanoidSkeleton(*other);
  auto* unscaled = other->AddComponent<eng::Animator>();
  unscaled->SetController(Branching());
  unscaled->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
  unscaled->SetSpeed(2);
  Run(0.25f);
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  eng::Time::SetTimeScale(0);
  Run(0.25f);
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-4f);
  // The unscaled animator ignores the zero time scale: 0.5 + 0.25 s * 2 = 1.0. The value is 1.0
  // and not 0 because normalised time keeps counting through loops.
  EXPECT_NEAR(unscaled->GetCurrentStateInfo(0).normalizedTime, 1.0f, 1e-4f);
  // Needed for the rest of the test, where the scaled animator has to advance again.
  eng::Time::SetTimeScale(1);

  animator->Play("Fast", 0, 0.5f);
  EXPECT_TRUE(In("Idle")) << "Play takes effect at the next evaluation";
  Run(kDt);
  EXPECT_TRUE(In("Fast"));
  // The evaluation that applies Play also adds its own frame, hence 0.5 + 1/16.
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f + kDt, 1e-4f);
  animator->CrossFade("Run", 0.25f);
  Run(kDt);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Run"));
  Run(0.25f);
  EXPECT_TRUE(In("Run"));
  EXPECT_FALSE(animator->IsInTransition(0));
  eng::LogCapture log;
  animator->Play("Nowhere");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Animator.Play: no state 'Nowhere' on Figure"));
}

TEST_F(AnimatorTest, UnknownAndMistypedParametersWarnOnceAndChangeNothing) {
  animator->SetController(Branching());
  eng::LogCapture log;
  animator->SetBool("Rn", true);
  animator->SetBool("Rn", true);
  animator->SetInteger("Run", 3);
  // A hash cannot be turned back into a name, so the warning shows "#" and the number instead.
  animator->SetTrigger(eng::Animator::StringToHash("Missing"));
  EXPECT_EQ(log.Count("Animator.SetBool: parameter 'Rn' does not exist on Figure"), 1);
  EXPECT_TRUE(log.Contains("Animator.SetInteger: parameter 'Run' is Bool, not Int (Figure)"));
  EXPECT_TRUE(log.Contains(fmt::format("Animator.SetTrigger: parameter '#{}' does not exist on Figure",
                                       eng::Animator::StringToHash("Missing"))));
  // Writing an integer to the Bool must leave it false, not turn 3 into true; otherwise the next
  // frame would move on to Run.
  EXPECT_FALSE(animator->GetBool("Run"));
  Run(kDt);
  EXPECT_TRUE(In("Idle"));
}

}  // namespace
