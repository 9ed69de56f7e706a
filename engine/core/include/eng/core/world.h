// World: the running game. Owns scenes, time, the systems of the frame loop and the dispatch lists.
//
// Frame order: Input -> finished scene loads -> 0..n fixed steps (FixedUpdate, physics, fixed-step
// routines) -> Update -> routines -> tweens -> LateUpdate -> render -> deferred destroys.
//
// One world exists at a time; engine free functions (CreateObject, Destroy, Time) act on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/time.h"

namespace eng {

/// Points of the frame at which systems run. Component hooks run first in their phase
/// (FixedUpdate, Update, LateUpdate), then the systems subscribed to it.
enum class Phase : int {
  Input,
  SceneLoads,
  FixedUpdate,  ///< once per fixed step: components' FixedUpdate, then e.g. the physics step
  FixedPost,    ///< once per fixed step, after physics (contacts delivered, fixed-step routines)
  Update,       ///< components' Update, then e.g. navigation agents and animators
  Routines,
  Tweens,
  LateUpdate,
  Render,
  EndOfFrame,  ///< before deferred destroys
  Count
};

/// A service driven by the frame loop (physics, routines, tweens, renderer, audio...). Owned by the
/// world; destroyed after every scene.
class System {
 public:
  virtual ~System() = default;
  /// Called for each phase the system subscribed to.
  virtual void OnPhase(Phase /*phase*/) {}
  /// A component stopped being enabled and active (disabled, deactivated or about to be destroyed).
  virtual void OnComponentDisabled(Component* /*component*/) {}
  /// A scene finished loading (its objects are awake) or is about to be unloaded.
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The live world, or nullptr.
  static World* Current();

  // [SECTION] Time and frames
  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  /// Runs one frame of `realDeltaSeconds` (>= 0): advances time and runs every phase.
  void Frame(float realDeltaSeconds);
  /// Runs round(seconds / dt) frames (at least one) of `dt` seconds each (tests' fake clock); `dt` > 0.
  void Advance(float seconds, float dt = 1.0f / 60.0f);
  /// True while Frame is running.
  bool InFrame() const { return inFrame_; }

  // [SECTION] Systems
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systemsByType_[std::type_index(typeid(T))] = owned.get();
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  /// Calls `system->OnPhase(phase)` every time the phase runs; lower `order` first.
  void Subscribe(System* system, Phase phase, int order = 0);
  /// Asks for OnComponentDisabled calls.
  void WatchComponentDisable(System* system);

  // [SECTION] Scenes
  /// The build list: index 0 main, 1 lobby, then level variants.
  void SetBuildScenes(std::vector<SceneDef> scenes);
  int SceneCountInBuild() const { return static_cast<int>(buildScenes_.size()); }
  const SceneDef* BuildScene(int buildIndex) const;
  /// Loads a build scene now (start-up). Returns nullptr (and logs) for a bad index.
  Scene* LoadSceneNow(int buildIndex);
  /// Queues an additive load; it completes at the start of a later frame (never the frame it was asked
  /// in, even when asked from an input handler before this frame's loads ran).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Queues an unload of the scene; it completes at the start of a later frame.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  /// Creates an empty run-time scene now.
  Scene& CreateScene(std::string name);
  /// Loaded scenes in load order (the keep-across-loads scene is not counted).
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* ActiveScene() const;
  void SetActiveScene(Scene* scene);
  /// Moves a root object into the scene that is kept across loads.
  void DontDestroyOnLoad(Object* object);
  Scene& KeptScene() { return *keptScene_; }
  /// Moves a root object into `scene` (deferred to the end of a scene walk, see ForEachObject).
  void MoveObjectToScene(Object* object, Scene& scene);

  // [SECTION] Objects
  /// Everything built between BeginBuild and the matching EndBuild wakes together at EndBuild, so
  /// builders can set fields before Awake runs. Nests.
  void BeginBuild();
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }
  /// The scene new root objects go to: the scene being built, else the active scene.
  Scene* TargetScene() const;

  void Destroy(Object* object, float delay);
  void Destroy(Component* component, float delay);
  /// Destroys the object now. Inside a scene walk (ForEachObject) the destruction is deferred to the
  /// end of the walk, with an error naming what to use instead.
  void DestroyImmediate(Object* object);
  void DestroyImmediate(Component* component);
  /// Carries out every queued destroy now (the end-of-frame step).
  void FlushDestroys();

  /// Calls fn for every object of every loaded scene (the kept scene included). fn may create objects
  /// (they are visited when they land after the current one); structural changes it makes
  /// (DestroyImmediate of an object, re-parenting, sibling order, moving to another scene) are deferred
  /// to the end of the outermost walk, each with an error log naming the call to use instead.
  void ForEachObject(const std::function<void(Object&)>& fn) const;
  /// True while a ForEachObject of this world or one of its scenes runs.
  bool WalkingScenes() const { return sceneWalkDepth_ > 0; }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject([&](Object& o) {
      if (!includeInactive && !o.ActiveInHierarchy()) return;
      for (const auto& c : o.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
    });
    return out;
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](Object& o) {
      if (found || (!includeInactive && !o.ActiveInHierarchy())) return;
      found = o.GetComponent<T>();
    });
    return found;
  }

  /// Number of components receiving Update (for tests and the debug overlay).
  int UpdateListSize() const;

 private:
  friend class Object;
  friend class Component;
  friend class Transform;
  friend class Scene;

  // The per-frame hooks, each with its dispatch list; a hook's bit in a component's callback mask is
  // 1 << its number (Component::kUpdate, kFixedUpdate, kLateUpdate).
  enum class Hook : int { kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2 };
  static constexpr int kHookCount = 3;
  struct DispatchList {
    std::vector<Component*> items;
    int holes = 0;
    int walking = 0;
  };
  struct Delayed {
    double at;
    Handle target;
    bool isObject;
  };
  struct PendingLoad {
    int buildIndex = -1;
    bool isUnload = false;
    Handle unload;  // by handle: a later scene may take the freed address
    int64_t requestedInFrame = 0;
    std::shared_ptr<AsyncOperation> op;
  };

  void OnObjectCreated(Object* object);
  void RefreshComponent(Component* c);
  void RefreshHierarchy(Object* o);
  void AddToLists(Component* c);
  void RemoveFromLists(Component* c);
  /// Calls the hook on every component in its list (the list is compacted first when no walk stands on it).
  void CallHook(Hook hook);
  void Compact(Hook hook);
  void RunStarts();
  void RunPhase(Phase phase);
  void FixedStep();
  void ProcessSceneOps();
  Scene* BuildSceneNow(int buildIndex);
  void UnloadNow(Scene* scene);
  void DestroyObjectNow(Object* object);
  void DestroyComponentNow(Component* c);
  void DisableTree(Object* o);
  void DestroyTree(Object* o);
  void ProcessDelayed();

  TimeState time_;
  bool inFrame_ = false;
  double fixedAccumulatorTime_ = 0;

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
  struct Subscription {
    System* system;
    int order;
  };
  std::vector<Subscription> phases_[static_cast<int>(Phase::Count)];
  std::vector<System*> disableWatchers_;

  std::vector<SceneDef> buildScenes_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keptScene_;
  Scene* activeScene_ = nullptr;
  std::vector<Scene*> buildingScenes_;
  std::vector<PendingLoad> pendingOps_;

  // A structural change asked for during a scene walk: logged as `call` on `object`, with `instead`
  // naming what the caller should use, and carried out at the end of the outermost walk.
  void DeferUntilWalkEnds(std::string_view call, const Object& object, std::string_view instead,
                          std::function<void()> change) const;
  void BeginSceneWalk() const;
  void EndSceneWalk() const;
  // Counts nested scene walks for the guard above.
  class SceneWalk {
   public:
    explicit SceneWalk(const World& world) : world_(world) { world_.BeginSceneWalk(); }
    ~SceneWalk() { world_.EndSceneWalk(); }
    SceneWalk(const SceneWalk&) = delete;
    SceneWalk& operator=(const SceneWalk&) = delete;

   private:
    const World& world_;
  };

  int buildDepth_ = 0;
  // Walks are const for their callers; the guard's bookkeeping is not part of the world's state.
  mutable int sceneWalkDepth_ = 0;
  mutable bool runningWalkChanges_ = false;
  mutable std::vector<std::function<void()>> walkChanges_;
  std::vector<Handle> constructed_;

  DispatchList lists_[kHookCount];
  std::vector<Handle> startQueue_;
  std::vector<Handle> destroyQueue_;
  std::vector<Handle> destroyComponentQueue_;
  std::vector<Delayed> delayed_;
};

}  // namespace eng
