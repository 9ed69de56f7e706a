// Templates: the registry by path, and instantiation that wakes everything after the builder returns.
#include "eng/core/templates.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/core/world.h"
#include "near.h"
#include "probe.h"

namespace {

using coretest::Journal;
using coretest::Near;
using coretest::Probe;

class Templates : public ::testing::Test {
 protected:
  // The registry is static and outlives the fixture, while the builders registered here capture
  // the fixture or locals of a test. Clearing it keeps a later test from finding them.
  void TearDown() override { eng::Templates::Clear(); }
  Journal journal;
  eng::World world;
};

TEST_F(Templates, RegistryFindsReplacesAndListsByPath) {
  const eng::Template& first = eng::Templates::Register("Popup/PopupDialogCanvas", [](eng::Object&) {});
  // The root's name is the part of the path after the last slash.
  EXPECT_EQ(first.RootName(), "PopupDialogCanvas");
  EXPECT_EQ(eng::Templates::Find("Popup/PopupDialogCanvas"), &first);
  // A lookup needs the full path; a leading part of one finds nothing.
  EXPECT_EQ(eng::Templates::Find("Popup"), nullptr);
  int builds = 0;
  // Registering a path again swaps the builder inside the stored template, so references handed
  // out earlier stay valid and build the new version.
  const eng::Template& again =
      eng::Templates::Register("Popup/PopupDialogCanvas", [&](eng::Object&) { ++builds; });
  EXPECT_EQ(&again, &first) << "a stored template moved";
  // A null builder is accepted. Instantiating such a template gives a root that nothing was added
  // to.
  eng::Templates::Register("Blood", nullptr);
  // The paths come back sorted: "Blood" is first although it was registered last.
  EXPECT_EQ(eng::Templates::Paths(), (std::vector<std::string>{"Blood", "Popup/PopupDialogCanvas"}));
  EXPECT_EQ(eng::Instantiate("Popup/PopupDialogCanvas")->Name(), "PopupDialogCanvas");
  EXPECT_EQ(builds, 1);
  EXPECT_NE(eng::Instantiate("Blood"), nullptr);

  eng::LogCapture log;
  EXPECT_EQ(eng::Instantiate("Nope/Missing"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Instantiate: no template at path (Nope/Missing)"));
}

TEST_F(Templates, EverythingBuiltWakesTogetherAfterTheBuilderWithItsFieldsSet) {
  const eng::Template& inner = eng::Templates::Register(
      "Inner", [this](eng::Object& root) { root.AddComponent<Probe>(journal, "inner")->setByBuilder = 3; });
  const eng::Template& outer = eng::Templates::Register("Outer", [&](eng::Object& root) {
    root.AddComponent<Probe>(journal, "root")->setByBuilder = 1;
    eng::Object* child = eng::CreateObject("child", &root);
    child->AddComponent<Probe>(journal, "child")->setByBuilder = 2;
    // Instantiating inside a builder does not wake the inner instance at once. It joins the outer
    // one, or "inner:Awake" would stand before "builder returns" in the journal.
    eng::Instantiate(inner, child);
    journal.push_back("builder returns");
  });
  eng::Object* o = eng::Instantiate(outer);
  // Waking goes from parent to child, with Awake and OnEnable done for one object before the next
  // one starts.
  EXPECT_EQ(journal, (Journal{"builder returns", "root:Awake", "root:OnEnable", "child:Awake",
                              "child:OnEnable", "inner:Awake", "inner:OnEnable"}));
  EXPECT_EQ(o->GetComponent<Probe>()->seenInAwake, 1);
  EXPECT_EQ(o->GetTransform()->Find("child")->GetObject()->GetComponent<Probe>()->seenInAwake, 2);
  EXPECT_EQ(o->GetTransform()->Find("child/Inner")->GetObject()->GetComponent<Probe>()->seenInAwake, 3);
}

TEST_F(Templates, InstanceIsPlacedInTheWorldUnderItsParent) {
  const eng::Template& t = eng::Templates::Register("Crate", [](eng::Object& root) {
    eng::CreateObject("lid", &root)->GetTransform()->SetLocalPosition({0, 1, 0});
  });
  eng::Object* holder = eng::CreateObject("holder");
  holder->GetTransform()->SetPosition({10, 0, 0});
  holder->GetTransform()->SetLocalScale({2, 2, 2});
  // The position and rotation are world values. Under a holder at x 10 with scale 2, the crate's
  // local position becomes ((1 - 10) / 2, 2 / 2, 3 / 2) = (-4.5, 1, 1.5).
  eng::Object* crate = eng::Instantiate(t, {1, 2, 3}, eng::Euler(0, 90, 0), holder);
  EXPECT_EQ(crate->Parent(), holder);
  EXPECT_TRUE(Near(crate->GetTransform()->Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(crate->GetTransform()->Rotation(), eng::Euler(0, 90, 0)));
  // The lid's local height of 1 is doubled by the holder's scale, so it sits at y 2 + 2 = 4. The
  // turn about y leaves it there.
  EXPECT_TRUE(Near(crate->GetTransform()->Find("lid")->Position(), {1, 4, 3}));
  EXPECT_TRUE(Near(eng::Instantiate(t)->GetTransform()->Position(), {0, 0, 0}));
}

// The first Awake destroys the whole instance while the others still wait for theirs. "second" and
// "child" never woke, so they get no OnDestroy either, and the caller receives null instead of a
// dangling pointer.
TEST_F(Templates, AwakeMayDestroyItsOwnInstanceAtOnce) {
  const eng::Template& t = eng::Templates::Register("Duplicate", [this](eng::Object& root) {
    root.AddComponent<Probe>(journal, "first")->onAwake = [](Probe& self) {
      eng::DestroyImmediate(self.GetObject());
    };
    root.AddComponent<Probe>(journal, "second");
    eng::CreateObject("child", &root)->AddComponent<Probe>(journal, "child");
  });
  EXPECT_EQ(eng::Instantiate(t), nullptr);
  EXPECT_EQ(journal, (Journal{"first:Awake", "first:OnDestroy"}));
  // Runs a frame after the instance is gone, so anything still queued for the destroyed objects
  // would show up here.
  world.Frame(0.02f);
}

}  // namespace
