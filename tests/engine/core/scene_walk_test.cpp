// Scene walks: a structural change made while ForEachObject runs waits for the walk to end, so every
// object is visited exactly once and nothing the walk still reads is freed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"

namespace {

// Roots a, b (with child b1) and c in the active scene.
struct Field {
  eng::World world;
  // Initialized from world, so world must stay declared above it: members are initialized in the
  // order of their declaration.
  eng::Scene& scene = world.CreateScene("field");
  eng::Object* a;
  eng::Object* b;
  eng::Object* b1;
  eng::Object* c;

  Field() {
    // Must come before the CreateObject calls, which name no scene and so use the active one.
    world.SetActiveScene(&scene);
    a = eng::CreateObject("a");
    b = eng::CreateObject("b");
    b1 = eng::CreateObject("b1", b);
    c = eng::CreateObject("c");
  }

  std::vector<std::string> RootNames(const eng::Scene& s) const {
    std::vector<std::string> names;
    for (const auto& r : s.RootObjects()) names.push_back(r->Name());
    return names;
  }
};

struct Case {
  const char* name;
  /// The change, asked for while the walk stands on "a".
  std::function<void(Field&)> change;
  /// What the log says about it.
  const char* logged;
  /// The change carried out once the walk is over.
  std::function<void(Field&)> checkAfter;
};

// The changes aim at b or c while the walk stands on a, so they touch objects the walk has yet to
// reach. Done at once, they could free or move what it reads next.
const Case kCases[] = {
    {"destroy", [](Field& f) { f.world.DestroyImmediate(f.b); },
     "DestroyImmediate: b changed during a scene walk; done when the walk ends (use Destroy inside "
     "ForEachObject)",
     [](Field& f) {
       // Destroying b takes its child b1 along. That does not show here, as this list holds roots.
       EXPECT_EQ(f.RootNames(f.scene), (std::vector<std::string>{"a", "c"}));
     }},
    {"re-parent", [](Field& f) { f.c->GetTransform()->SetParent(f.a->GetTransform()); },
     "Transform::SetParent: c changed during a scene walk; done when the walk ends (collect the objects and "
     "re-parent them after ForEachObject)",
     [](Field& f) {
       // c is now a child of a and has left the list of roots.
       EXPECT_EQ(f.RootNames(f.scene), (std::vector<std::string>{"a", "b"}));
       EXPECT_EQ(f.c->GetTransform()->Parent(), f.a->GetTransform());
     }},
    {"reorder", [](Field& f) { f.c->GetTransform()->SetAsFirstSibling(); },
     "Transform::SetSiblingIndex: c changed during a scene walk; done when the walk ends (collect the "
     "objects "
     "and reorder them after ForEachObject)",
     [](Field& f) {
       EXPECT_EQ(f.RootNames(f.scene), (std::vector<std::string>{"c", "a", "b"}));
     }},
    {"move scene", [](Field& f) { f.world.DontDestroyOnLoad(f.b); },
     "World::MoveObjectToScene: b changed during a scene walk; done when the walk ends (collect the objects "
     "and "
     "move them after ForEachObject)",
     [](Field& f) {
       EXPECT_EQ(f.RootNames(f.scene), (std::vector<std::string>{"a", "c"}));
       EXPECT_EQ(f.RootNames(f.world.KeptScene()), (std::vector<std::string>{"b"}));
     }},
};

TEST(SceneWalk, ChangesDuringAWalkWaitForItsEndAndSayWhatToUseInstead) {
  for (const Case& c : kCases) {
    // The scene's own walk and the world's walk are separate entry points, and both must hold
    // changes back in the same way. A new Field for each run keeps one change from affecting the
    // next.
    for (const bool wholeWorld : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (wholeWorld ? " (world walk)" : " (scene walk)"));
      Field f;
      eng::LogCapture log;
      std::vector<std::string> visited;
      const auto visit = [&](eng::Object& o) {
        visited.push_back(o.Name());
        if (o.Name() == "a") {
          c.change(f);
          // Checked right after the change was asked for: the walk is still marked as running, so
          // the request did not end it.
          EXPECT_TRUE(f.world.WalkingScenes());
        }
      };
      if (wholeWorld) {
        f.world.ForEachObject(visit);
      } else {
        f.scene.ForEachObject(visit);
      }
      // Parents come before their children and roots follow their order, so b1 stands between b
      // and c. The list is the same for the four changes because none has taken effect while the
      // walk runs.
      EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "b1", "c"})) << "every object once, none freed";
      // The message is logged once per request, and the visitor makes its request once, on "a".
      EXPECT_EQ(log.Count(c.logged), 1);
      EXPECT_FALSE(f.world.WalkingScenes());
      c.checkAfter(f);
    }
  }
}

// On removal walks the world and destroys `next` at once, as a careless OnDestroy might.
class DestroysNextOnDestroy : public eng::Behaviour {
 public:
  // The object to destroy, set by the test before the owner is removed.
  eng::Object* next = nullptr;
  void OnDestroy() override {
    // This walk starts while an earlier walk's postponed changes are being carried out. The
    // destroy asked for inside it is postponed again, to the end of this inner walk.
    eng::World::Current()->ForEachObject([this](eng::Object& o) {
      if (&o == next) eng::World::Current()->DestroyImmediate(next);
    });
  }
};

TEST(SceneWalk, OutsideAWalkChangesAreImmediateAndChangesAskedByDeferredOnesRunToo) {
  Field f;
  eng::LogCapture log;
  // No walk is running, so c is gone when the call returns and no message is logged.
  f.world.DestroyImmediate(f.c);
  EXPECT_EQ(f.RootNames(f.scene), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log.Count("DestroyImmediate: c changed during a scene walk; done when the walk ends (use Destroy "
                      "inside ForEachObject)"),
            0);

  f.b->AddComponent<DestroysNextOnDestroy>()->next = f.a;
  f.scene.ForEachObject([&](eng::Object& o) {
    // Limits the requests to one visit. Without it the visits to b and b1 would ask as well, and
    // the message counts below would be higher.
    if (o.Name() != "a") return;
    f.world.DestroyImmediate(f.b);
    f.world.DestroyImmediate(f.b);  // asked twice: the second finds it gone
  });
  // Both roots go within one ForEachObject call. The end of the walk removes b, b's OnDestroy
  // starts a walk that asks for a, and that request is carried out as well instead of being left
  // over.
  EXPECT_TRUE(f.scene.RootObjects().empty())
      << "b went at the end of the walk, and a after b's OnDestroy walk";
  // Two requests give two messages although b is removed once: the log follows what was asked, not
  // what was done.
  EXPECT_EQ(log.Count("DestroyImmediate: b changed during a scene walk; done when the walk ends (use Destroy "
                      "inside ForEachObject)"),
            2);
  // The inner walk meets a once, so there is a single request for it.
  EXPECT_EQ(log.Count("DestroyImmediate: a changed during a scene walk; done when the walk ends (use Destroy "
                      "inside ForEachObject)"),
            1);
}

}  // namespace
