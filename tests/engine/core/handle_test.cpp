// Generation-checked references: null after destruction, safe after the slot is reused, no leaked slots.
#include "eng/core/handle.h"

#include <gtest/gtest.h>

#include "eng/core/world.h"
#include "probe.h"

namespace {

using coretest::Journal;
using coretest::Probe;

// Checks that references follow an object's lifetime. A handle pairs a slot index with a
// generation, and the first test destroys an object, waits for its slot to be taken again and
// shows that the old references still read null. The others cover conversion and comparison of
// references, and the return of all slots when a world ends.
TEST(Ref, StaleReferenceReadsNullAfterItsSlotIsReused) {
  Journal journal;
  eng::World world;
  eng::Object* old = eng::CreateObject("old");
  auto* probe = old->AddComponent<Probe>(journal, "p");
  const eng::Ref<eng::Object> oldObject(old);
  const eng::Ref<Probe> oldProbe(probe);
  const eng::Ref<eng::Component> oldAsComponent(oldProbe);
  const eng::Handle oldHandle = old->GetHandle();
  eng::Destroy(old);
  world.Frame(0.02f);

  // Freed slots are taken again first: keep creating until the old object's slot is in use again.
  eng::Object* reuser = nullptr;
  // The limit keeps the loop from running on if the slot is never reused; the assertion below then
  // reports it.
  for (int i = 0; i < 64 && !reuser; ++i) {
    eng::Object* o = eng::CreateObject("new");
    o->AddComponent<Probe>(journal, "q");
    if (o->GetHandle().index == oldHandle.index) reuser = o;
  }
  ASSERT_NE(reuser, nullptr) << "slot never reused; the test shows nothing";
  // The index is the same, so only the generation can tell the old handle from the new one.
  EXPECT_NE(reuser->GetHandle().generation, oldHandle.generation);
  EXPECT_FALSE(oldObject);
  EXPECT_TRUE(oldObject.IsNull());
  EXPECT_EQ(oldObject.Get(), nullptr);
  EXPECT_TRUE(oldObject == nullptr);
  EXPECT_FALSE(oldProbe);
  EXPECT_FALSE(oldAsComponent);
  EXPECT_EQ(eng::HandleTable::Resolve(oldHandle), nullptr);
  // The new owner of the slot is reachable through its own handle only.
  EXPECT_EQ(eng::Ref<eng::Object>(reuser).Get(), reuser);
}

TEST(Ref, ConvertsToBaseTypesAndComparesByTarget) {
  Journal journal;
  eng::World world;
  eng::Object* o = eng::CreateObject("o");
  auto* probe = o->AddComponent<Probe>(journal, "p");
  const eng::Ref<Probe> ref(probe);
  const eng::Ref<eng::Component> base = ref;
  EXPECT_EQ(base.Get(), probe);
  EXPECT_TRUE(ref == probe);
  EXPECT_TRUE(base == eng::Ref<eng::Component>(probe));
  // Both components sit on the same object, so equality means the same component and not the same
  // owner.
  EXPECT_FALSE(base == eng::Ref<eng::Component>(o->GetTransform()));
  EXPECT_EQ(ref->setByBuilder, 0);
  eng::Ref<Probe> empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty == nullptr);
  eng::Ref<Probe> reset = ref;
  // Clears just this copy; `ref` still points at the probe.
  reset.Reset();
  EXPECT_FALSE(reset);
  EXPECT_TRUE(ref);
}

TEST(Ref, EverySlotIsGivenBackWhenTheWorldEnds) {
  // Taken before the world exists, so handles already live elsewhere cancel out.
  const int before = eng::HandleTable::LiveCount();
  {
    // Declared before the world and so destroyed after it, which lets it outlive the probes that
    // were given it.
    Journal journal;
    eng::World world;
    eng::Object* parent = eng::CreateObject("parent");
    for (int i = 0; i < 10; ++i) eng::CreateObject("child", parent)->AddComponent<Probe>(journal, "c");
    // Objects in a second scene, and one kept across scene loads, must give their slots back too.
    world.CreateScene("second").CreateObject("other");
    world.DontDestroyOnLoad(eng::CreateObject("kept"));
    world.Frame(0.02f);
    // Ten children with a probe each account for 20 handles, and the parent takes the count above
    // that.
    EXPECT_GT(eng::HandleTable::LiveCount(), before + 20);
  }
  EXPECT_EQ(eng::HandleTable::LiveCount(), before);
}

}  // namespace
