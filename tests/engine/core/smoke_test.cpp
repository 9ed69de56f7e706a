// First checks of the object model: lifecycle order and stale references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/world.h"

namespace {
// Takes one object through two frames and compares its full hook list. Events go to a global
// vector, so the test empties it before it builds anything. Destroy is called between the frames,
// and the object still lives through the second one.
std::vector<std::string> gEvents;

// Fixed and late updates are not overridden, so each frame adds only Update to the list.
class Probe : public eng::Behaviour {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  void Awake() override { gEvents.push_back(name + ":Awake"); }
  void OnEnable() override { gEvents.push_back(name + ":OnEnable"); }
  void Start() override { gEvents.push_back(name + ":Start"); }
  void Update() override { gEvents.push_back(name + ":Update"); }
  void OnDisable() override { gEvents.push_back(name + ":OnDisable"); }
  void OnDestroy() override { gEvents.push_back(name + ":OnDestroy"); }
};
}  // namespace

TEST(ObjectLifecycle, SmokeOrderAndStaleRef) {
  gEvents.clear();
  eng::World world;
  eng::Object* o = eng::CreateObject("a");
  auto* p = o->AddComponent<Probe>("p");
  eng::Ref<Probe> ref(p);
  world.Frame(0.016f);
  eng::Destroy(o);
  // The destruction is still pending here; the ref turns null during the next frame, after a
  // second Update.
  EXPECT_TRUE(ref);
  world.Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update",
                                                "p:OnDisable", "p:OnDestroy"}));
}
