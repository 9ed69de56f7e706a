// Lifecycle order of components, recorded by a probe: wake, start, updates, activation and destruction.
#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "probe.h"

namespace {

using coretest::Journal;
using coretest::Probe;

// Drives a world frame by frame and compares the journal its probes fill with the exact hook order
// expected. Objects and components are made through free functions while the fixture's world
// exists, and hooks arrive either at once, as on adding, activating or reparenting, or during
// Frame. Tests often clear the journal after a first frame, so that waking and starting do not mix
// with the step under study. Ordinary destruction waits for the end of a frame, which is why most
// destroy tests run one more.
class Lifecycle : public ::testing::Test {
 protected:
  // 0.02 s frames run exactly one fixed step each, which keeps the journals exact.
  void Frame() { world.Frame(0.02f); }

  Journal journal;  // declared first: probes still write to it while the world is torn down
  eng::World world;
};

TEST_F(Lifecycle, HooksRunInOrderAndStartRunsOnceBeforeTheFirstUpdates) {
  eng::Object* o = eng::CreateObject("o");
  o->AddComponent<Probe>(journal, "p");
  Frame();
  Frame();
  // Destroy only marks the object here: the third frame still runs its updates in full before
  // OnDisable and OnDestroy.
  eng::Destroy(o);
  Frame();
  EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable",                                 //
                              "p:Start", "p:FixedUpdate", "p:Update", "p:LateUpdate",  //
                              "p:FixedUpdate", "p:Update", "p:LateUpdate",             //
                              "p:FixedUpdate", "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  eng::Object* a = eng::CreateObject("a");
  eng::Object* b = eng::CreateObject("b");
  auto* pa = a->AddComponent<Probe>(journal, "a");
  Frame();
  journal.clear();
  pa->onUpdate = [&](Probe&) {
    // The check keeps the probe from adding a second component when its Update runs again in the
    // next frame.
    if (!b->GetComponent<Probe>()) b->AddComponent<Probe>(journal, "b");
  };
  Frame();
  // "b" wakes inside AddComponent, in the middle of a's Update, but gets no LateUpdate in this
  // frame because it has not started.
  EXPECT_EQ(journal, (Journal{"a:FixedUpdate", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
  journal.clear();
  Frame();
  // Hooks go phase by phase across the objects, so b's late Start comes before a's FixedUpdate.
  EXPECT_EQ(journal, (Journal{"b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
                              "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenAndReactivatingWakesNothingTwice) {
  eng::Object* parent = eng::CreateObject("parent");
  eng::Object* child = eng::CreateObject("child", parent);
  eng::Object* other = eng::CreateObject("other", parent);
  parent->AddComponent<Probe>(journal, "p");
  auto* pc = child->AddComponent<Probe>(journal, "c");
  other->AddComponent<Probe>(journal, "o");
  // This frame uses up Start, so a second Start after reactivation would show in the journals
  // below.
  Frame();
  journal.clear();

  parent->SetActive(false);
  EXPECT_EQ(journal, (Journal{"p:OnDisable", "c:OnDisable", "o:OnDisable"}));
  // The child keeps its own flag; only its state in the hierarchy follows the parent.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_FALSE(pc->IsActiveAndEnabled());
  // Switched off by itself while its parent was off: must stay off when the parent returns.
  other->SetActive(false);
  Frame();
  // Still the three entries from above: switching off "other", already inactive through its
  // parent, sends no second OnDisable.
  EXPECT_EQ(journal.size(), 3u) << "inactive components received hooks";

  journal.clear();
  parent->SetActive(true);
  Frame();
  // "o" is absent because its own flag is off, and no Awake or Start is repeated.
  EXPECT_EQ(journal, (Journal{"p:OnEnable", "c:OnEnable", "p:FixedUpdate", "c:FixedUpdate", "p:Update",
                              "c:Update", "p:LateUpdate", "c:LateUpdate"}));
  EXPECT_TRUE(pc->IsActiveAndEnabled());
}

TEST_F(Lifecycle, ComponentOfAnInactiveObjectWakesWhenTheObjectIsActivated) {
  eng::Object* holder = eng::CreateObject("holder");
  holder->SetActive(false);
  eng::Object* inner = eng::CreateObject("inner", holder);
  auto* p = holder->AddComponent<Probe>(journal, "h");
  inner->AddComponent<Probe>(journal, "i");
  Frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(p->Awoken());

  holder->SetActive(true);
  // Activation wakes at once, without a frame. Each component gets Awake and OnEnable as a pair,
  // the holder's before the inner object's.
  EXPECT_EQ(journal, (Journal{"h:Awake", "h:OnEnable", "i:Awake", "i:OnEnable"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (Journal{"h:Start", "i:Start", "h:FixedUpdate", "i:FixedUpdate", "h:Update", "i:Update",
                              "h:LateUpdate", "i:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentDisabledInAwakeNeitherEnablesNorStartsUntilEnabled) {
  // The build holds Awake back until EndBuild. Without it, Awake would run inside AddComponent,
  // before onAwake could be set on the returned pointer.
  world.BeginBuild();
  auto* p = eng::CreateObject("o")->AddComponent<Probe>(journal, "p");
  p->onAwake = [](Probe& self) { self.SetEnabled(false); };
  world.EndBuild();
  Frame();
  EXPECT_EQ(journal, (Journal{"p:Awake"}));

  p->onAwake = nullptr;
  p->SetEnabled(true);
  Frame();
  // The journal was not cleared, so its single Awake shows that enabling later does not wake the
  // component again.
  EXPECT_EQ(journal,
            (Journal{"p:Awake", "p:OnEnable", "p:Start", "p:FixedUpdate", "p:Update", "p:LateUpdate"}));
}

TEST_F(Lifecycle, ParentHooksRunBeforeTheChildrenItWasBuiltWith) {
  world.BeginBuild();
  eng::Object* parent = eng::CreateObject("parent");
  eng::Object* child = eng::CreateObject("child", parent);
  // The child's component exists first; creation order of the objects decides.
  auto* pc = child->AddComponent<Probe>(journal, "c");
  parent->AddComponent<Probe>(journal, "p");
  // Set after AddComponent but before EndBuild. seenInAwake starts at -1 and would be 0 if Awake
  // had run inside AddComponent, so 7 proves the builder's value was visible.
  pc->setByBuilder = 7;
  EXPECT_TRUE(journal.empty()) << "woke inside the build";
  world.EndBuild();
  EXPECT_EQ(pc->seenInAwake, 7);
  Frame();
  eng::Destroy(parent);
  Frame();
  // Waking goes object by object, Awake then OnEnable, while destruction goes by phase: OnDisable
  // for parent and child, then OnDestroy for both.
  EXPECT_EQ(journal,
            (Journal{"p:Awake",       "p:OnEnable",    "c:Awake",       "c:OnEnable",                 //
                     "p:Start",       "c:Start",       "p:FixedUpdate", "c:FixedUpdate", "p:Update",  //
                     "c:Update",      "p:LateUpdate",  "c:LateUpdate",                                //
                     "p:FixedUpdate", "c:FixedUpdate", "p:Update",      "c:Update",      "p:LateUpdate",
                     "c:LateUpdate",  "p:OnDisable",   "c:OnDisable",   "p:OnDestroy",   "c:OnDestroy"}));
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDisablesAndMovingBackEnables) {
  eng::Object* off = eng::CreateObject("off");
  off->SetActive(false);
  eng::Object* o = eng::CreateObject("o");
  o->AddComponent<Probe>(journal, "p");
  journal.clear();
  o->GetTransform()->SetParent(off->GetTransform());
  // Reparenting sends the hook at once; no frame runs in this test.
  EXPECT_EQ(journal, (Journal{"p:OnDisable"}));
  o->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(journal, (Journal{"p:OnDisable", "p:OnEnable"}));
}

TEST_F(Lifecycle, DestroyedObjectFinishesItsFrameAndIsGoneAfterIt) {
  eng::Object* a = eng::CreateObject("a");
  eng::Object* b = eng::CreateObject("b");
  auto* pa = a->AddComponent<Probe>(journal, "a");
  auto* pb = b->AddComponent<Probe>(journal, "b");
  Frame();
  journal.clear();

  const eng::Ref<Probe> refProbe(pb);
  const eng::Ref<eng::Object> refObject(b);
  bool liveInLateUpdate = false;
  // "a" updates before "b", so b is already marked when its own Update and LateUpdate come, and it
  // still receives both.
  pa->onUpdate = [&](Probe&) { eng::Destroy(b); };
  // Refs are sampled inside the frame, since after Frame returns they are already null.
  pa->onLateUpdate = [&](Probe&) { liveInLateUpdate = refProbe && refObject; };
  Frame();
  EXPECT_TRUE(liveInLateUpdate) << "refs turned null before the end of the frame";
  EXPECT_FALSE(refProbe);
  EXPECT_FALSE(refObject);
  EXPECT_EQ(journal, (Journal{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
                              "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject) {
  eng::Object* o = eng::CreateObject("o");
  auto* p = o->AddComponent<Probe>(journal, "p");
  const eng::Ref<Probe> ref(p);
  journal.clear();
  eng::Destroy(p);
  EXPECT_TRUE(ref);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  // The transform is the one component left.
  EXPECT_EQ(o->Components().size(), 1u);
  // No frame had run before Destroy, yet the marked component still gets its Start and one full
  // round of updates.
  EXPECT_EQ(journal,
            (Journal{"p:Start", "p:FixedUpdate", "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));

  eng::LogCapture log;
  // An object cannot lose its transform: the request is refused with an error and the object keeps
  // it.
  eng::Destroy(o->GetTransform());
  Frame();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Destroy: the transform of o cannot be removed; destroy the object instead"));
  EXPECT_NE(o->GetTransform(), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTimeAndWaitsWhilePaused) {
  eng::Object* o = eng::CreateObject("o");
  o->AddComponent<Probe>(journal, "p");
  const eng::Ref<eng::Object> ref(o);
  eng::Destroy(o, 0.5f);
  // Four frames of 0.1 s make 0.4 s, short of the 0.5 s delay.
  for (int i = 0; i < 4; ++i) world.Frame(0.1f);
  EXPECT_TRUE(ref) << "destroyed before 0.5 s of game time";
  eng::Time::SetTimeScale(0.0f);
  // Two seconds of frames at time scale 0 add nothing to the delay.
  for (int i = 0; i < 20; ++i) world.Frame(0.1f);
  EXPECT_TRUE(ref) << "destroyed while paused";
  eng::Time::SetTimeScale(1.0f);
  // The fifth unpaused frame brings game time to about 0.5 s and the object goes in that same
  // frame.
  world.Frame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.back(), "p:OnDestroy");
}

TEST_F(Lifecycle, DestroyImmediateRunsTheLastHooksAtOnce) {
  eng::Object* o = eng::CreateObject("o");
  o->AddComponent<Probe>(journal, "p");
  const eng::Ref<eng::Object> ref(o);
  journal.clear();
  eng::DestroyImmediate(o);
  // The ref is null as soon as the call returns, with no frame in between.
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal, (Journal{"p:OnDisable", "p:OnDestroy"}));
}

TEST_F(Lifecycle, NeverWokenComponentGetsNoDestroyHook) {
  eng::Object* o = eng::CreateObject("o");
  o->SetActive(false);
  o->AddComponent<Probe>(journal, "p");
  eng::Destroy(o);
  Frame();
  // Without an Awake there is neither OnDisable nor OnDestroy, so cleanup in those hooks can rely
  // on Awake having run.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
