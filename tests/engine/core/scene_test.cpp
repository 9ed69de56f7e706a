// Scenes: the build list, additive loads and unloads that finish on a later frame, and what survives them.
#include "eng/core/scene.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/core/world.h"
#include "probe.h"

namespace {

using coretest::Journal;
using coretest::Probe;

// Asks for a load from inside the frame's input phase, before the frame's loads run.
class InputLoader : public eng::System {
 public:
  explicit InputLoader(eng::World& world) : world_(&world) {}
  // Acts when buildIndex is 0 or more and then sets it back to -1, so one assignment by the test
  // gives one request even if the phase comes round again. The result stays in op for the test to
  // poll.
  void OnPhase(eng::Phase /*phase*/) override {
    if (buildIndex >= 0) op = world_->LoadSceneAsync(buildIndex);
    buildIndex = -1;
  }
  int buildIndex = -1;
  std::shared_ptr<eng::AsyncOperation> op;

 private:
  eng::World* world_;
};

class Scenes : public ::testing::Test {
 protected:
  // The position in the list is the build index: Main is 0, Lobby 1 and Level 2. Main is loaded at
  // once, so a test starts with one loaded scene, and that scene is active.
  void SetUp() override {
    world.SetBuildScenes({
        {"Main", [](eng::Scene& s) { s.CreateObject("manager"); }},
        {"Lobby",
         [this](eng::Scene& s) {
           // Counts runs of the builder itself, so a test can tell a build that waits from one
           // that ran early and merely reported late.
           ++lobbyBuilds;
           auto* p = s.CreateObject("lobby")->AddComponent<Probe>(journal, "lobby");
           // Set after AddComponent has returned. The value can reach Awake only because waking is
           // held back until the builder is done, and a test reads the 5 back through seenInAwake.
           p->setByBuilder = 5;
           // The hook is read while the builder runs, so a test must assign onLobbyAwake before
           // the frame that loads Lobby.
           p->onAwake = onLobbyAwake;
           journal.push_back("builder returns");
         }},
        {"Level", [this](eng::Scene& s) { s.CreateObject("level")->AddComponent<Probe>(journal, "level"); }},
    });
    main = world.LoadSceneNow(0);
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use main without
    // checking it for null.
    ASSERT_NE(main, nullptr);
  }

  // Object names of every root of every loaded scene, kept scene last.
  std::vector<std::string> Roots() const {
    std::vector<std::string> names;
    for (int i = 0; i < world.SceneCount(); ++i) {
      for (const auto& r : world.GetSceneAt(i)->RootObjects()) names.push_back(r->Name());
    }
    // The kept scene is not counted by SceneCount, so the loop above misses it and its roots are
    // added here. The cast is there because this method is const.
    for (const auto& r : const_cast<eng::World&>(world).KeptScene().RootObjects()) names.push_back(r->Name());
    return names;
  }

  // Declared before world and therefore destroyed after it. Probes are given this journal to write
  // to, so it has to outlive the objects that hold them.
  Journal journal;
  eng::World world;
  eng::Scene* main = nullptr;
  int lobbyBuilds = 0;
  std::function<void(Probe&)> onLobbyAwake;
};

TEST_F(Scenes, BuildListNamesScenesByIndexAndRefusesUnknownOnes) {
  EXPECT_EQ(world.SceneCountInBuild(), 3);
  EXPECT_EQ(world.BuildScene(1)->name, "Lobby");
  // With three entries the valid indexes are 0 to 2, so 3 and -1 are the nearest values outside on
  // either side. Both give null.
  EXPECT_EQ(world.BuildScene(3), nullptr);
  EXPECT_EQ(world.BuildScene(-1), nullptr);
  EXPECT_EQ(main->BuildIndex(), 0);
  EXPECT_EQ(world.ActiveScene(), main);

  eng::LogCapture log;
  // A bad index still yields an operation. The failure is read from it after a frame as isDone
  // together with failed, so code that waits for isDone does not wait forever.
  auto op = world.LoadSceneAsync(7);
  world.Frame(0.02f);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(op->scene, nullptr);
  EXPECT_EQ(world.SceneCount(), 1);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "World::LoadSceneAsync: no scene with build index 7 (build has 3)"));
}

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrameAndWakesAfterItsBuilder) {
  std::shared_ptr<eng::AsyncOperation> op;
  int completions = 0;
  auto* asker = eng::CreateObject("asker")->AddComponent<Probe>(journal, "asker");
  asker->onUpdate = [&](Probe&) {
    // Update runs again in the second frame. Without this guard it would ask again and replace op
    // with a request that is not finished yet, and the checks below would look at the wrong one.
    if (op) return;
    op = world.LoadSceneAsync(1);
    // Adding the handler after the request is early enough, because the operation cannot complete
    // inside the call that returns it.
    op->completed.Add([&](eng::AsyncOperation&) { ++completions; });
    EXPECT_FALSE(op->isDone) << "completed inside the caller";
  };
  world.Frame(0.02f);
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone) << "completed in the frame it was asked";
  // The builder has not run either, so it is the whole load that waits and not just the report of
  // it.
  EXPECT_EQ(lobbyBuilds, 0);
  world.Frame(0.02f);
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(completions, 1);
  ASSERT_NE(op->scene, nullptr);
  EXPECT_EQ(op->scene->BuildIndex(), 1);
  EXPECT_EQ(world.SceneCount(), 2);
  EXPECT_EQ(world.GetSceneByBuildIndex(1), op->scene);
  // The load adds a scene beside Main and leaves the active scene as it was. Changing that takes a
  // call to SetActiveScene.
  EXPECT_EQ(world.ActiveScene(), main);

  auto* lobby = op->scene->FindRoot("lobby")->GetComponent<Probe>();
  EXPECT_EQ(lobby->seenInAwake, 5) << "Awake ran before the builder set the field";
  // The journal keeps the order of events, so comparing positions compares times. If the builder's
  // entry were missing, find would return end() and the check below would fail.
  const auto builderReturns = std::find(journal.begin(), journal.end(), "builder returns");
  const auto awake = std::find(journal.begin(), journal.end(), "lobby:Awake");
  EXPECT_LT(builderReturns, awake);
}

// The input phase comes before the loads in a frame, so a request made there could be served at
// once. The test pins that it waits for the following frame like one made in Update.
TEST_F(Scenes, LoadAskedFromAnInputHandlerWaitsForTheNextFrame) {
  auto& loader = world.AddSystem<InputLoader>(world);
  world.Subscribe(&loader, eng::Phase::Input);
  loader.buildIndex = 1;
  world.Frame(0.02f);
  ASSERT_TRUE(loader.op);
  EXPECT_FALSE(loader.op->isDone) << "completed in the frame it was asked";
  EXPECT_EQ(world.SceneCount(), 1);
  world.Frame(0.02f);
  EXPECT_TRUE(loader.op->isDone);
  EXPECT_EQ(world.SceneCount(), 2);
}

TEST_F(Scenes, LoadAskedFromALoadingScenesAwakeWaitsAFrame) {
  std::shared_ptr<eng::AsyncOperation> inner;
  onLobbyAwake = [&](Probe&) { inner = world.LoadSceneAsync(2); };
  // Asked between frames, so the very next frame finishes it. The inner request is made while that
  // frame is loading Lobby and must not join the same round, which gives two scenes after the
  // first frame and three after the second.
  auto outer = world.LoadSceneAsync(1);
  world.Frame(0.02f);
  ASSERT_TRUE(outer->isDone);
  ASSERT_TRUE(inner);
  EXPECT_FALSE(inner->isDone);
  EXPECT_EQ(world.SceneCount(), 2);
  world.Frame(0.02f);
  EXPECT_TRUE(inner->isDone);
  EXPECT_EQ(world.SceneCount(), 3);
}

TEST_F(Scenes, UnloadCompletesLaterAndTakesTheScenesObjectsButNotKeptOnes) {
  auto load = world.LoadSceneAsync(1);
  world.Frame(0.02f);
  eng::Scene* lobby = load->scene;
  ASSERT_NE(lobby, nullptr);
  // With Lobby active, CreateObject without a scene puts its object there. It also means the
  // unload below removes the active scene, after which Main has to be active again.
  world.SetActiveScene(lobby);
  eng::Object* created = eng::CreateObject("createdInLobby");
  EXPECT_EQ(eng::CreateObject("chosenMain", *main)->GetScene(), main);
  eng::Object* kept = eng::CreateObject("kept", *lobby);
  eng::Object* adopted = eng::CreateObject("adopted");
  // Created in Lobby, then moved to Main by its new parent, so it leaves the unloading scene
  // without being marked as kept.
  adopted->GetTransform()->SetParent(eng::CreateObject("mainParent", *main)->GetTransform());
  EXPECT_EQ(adopted->GetScene(), main) << "a parent in another scene moves the child there";
  world.DontDestroyOnLoad(kept);
  // These references turn false once their target is destroyed. Raw pointers could not be tested
  // after the unload, as they would dangle.
  const eng::Ref<eng::Object> lobbyRoot(lobby->FindRoot("lobby"));
  const eng::Ref<eng::Object> createdRef(created);
  const eng::Ref<eng::Scene> lobbyRef(lobby);
  // Drops the entries from building and waking Lobby, so the last check sees what the unload wrote
  // and nothing else.
  journal.clear();

  auto unload = world.UnloadSceneAsync(lobby);
  EXPECT_FALSE(unload->isDone);
  EXPECT_TRUE(lobbyRoot) << "unloaded inside the caller";
  world.Frame(0.02f);
  EXPECT_TRUE(unload->isDone);
  EXPECT_FALSE(unload->failed);
  EXPECT_FALSE(lobbyRef);
  EXPECT_FALSE(lobbyRoot);
  EXPECT_FALSE(createdRef);
  EXPECT_EQ(world.SceneCount(), 1);
  EXPECT_EQ(world.ActiveScene(), main);
  // The object "adopted" survives too, but it is a child of mainParent and so does not appear
  // among the roots. "kept" comes last because Roots lists the kept scene last.
  EXPECT_EQ(Roots(), (std::vector<std::string>{"manager", "chosenMain", "mainParent", "kept"}));
  EXPECT_EQ(kept->GetScene(), &world.KeptScene());
  EXPECT_EQ(journal, (Journal{"lobby:OnDisable", "lobby:OnDestroy"}));
}

TEST_F(Scenes, RepeatedUnloadNeverHitsTheSceneLoadedAfterIt) {
  // A double press: unload the lobby and load the level, twice, in one frame.
  auto load = world.LoadSceneAsync(1);
  world.Frame(0.02f);
  eng::Scene* lobby = load->scene;
  eng::LogCapture log;
  auto firstUnload = world.UnloadSceneAsync(lobby);
  auto firstLoad = world.LoadSceneAsync(2);
  // The pointer is still good here, since the first unload has not been carried out yet. When this
  // request has its turn the scene is gone, and it has to fail rather than take whichever scene is
  // there now.
  auto secondUnload = world.UnloadSceneAsync(lobby);
  world.Frame(0.02f);
  EXPECT_FALSE(firstUnload->failed);
  EXPECT_FALSE(firstLoad->failed);
  EXPECT_TRUE(secondUnload->failed);
  // Main and Level remain.
  EXPECT_EQ(world.SceneCount(), 2);
  EXPECT_NE(world.GetSceneByBuildIndex(2), nullptr) << "the second unload took the freshly loaded level";
}

TEST_F(Scenes, KeptSceneIsRefusedForUnloadAndOnlyRootsAreKept) {
  eng::LogCapture log;
  auto op = world.UnloadSceneAsync(&world.KeptScene());
  eng::Object* parent = eng::CreateObject("parent");
  eng::Object* child = eng::CreateObject("child", parent);
  // Refused because the child has a parent, so it stays in Main with it. The logged message names
  // MoveObjectToScene, the call that does the work for DontDestroyOnLoad.
  world.DontDestroyOnLoad(child);
  world.Frame(0.02f);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(child->GetScene(), main);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "World::UnloadSceneAsync: not a loaded scene"));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "World::MoveObjectToScene: only root objects can move (child)"));
}

}  // namespace
