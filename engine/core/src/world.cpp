// World: the frame loop, component dispatch, lifecycle bookkeeping, scene loads and deferred destroys.
//
// [SECTION] Construction and frame loop
// [SECTION] Lifecycle and dispatch lists
// [SECTION] Scenes
// [SECTION] Destruction
#include "eng/core/world.h"

#include <algorithm>
#include <cmath>

#include "eng/core/assert.h"
#include "eng/core/log.h"

namespace eng {
namespace {
// Runs a game world: its scenes, the systems subscribed to frame phases, and the life of objects
// and components. Frame takes input, scene requests, fixed steps, starts, updates, rendering and
// destruction in a set order. RefreshComponent decides whether a component wakes, goes live or
// stops, and maintains the dispatch lists that CallHook walks. Callbacks may destroy or enable
// things midway, so handles are rechecked after many of them, lists are walked by index, and
// several structural changes wait until a scene walk ends.
World* gCurrent = nullptr;

// Used after callbacks, when a raw pointer may already be dangling.
bool Alive(Handle h) {
  return HandleTable::Resolve(h) != nullptr;
}
}  // namespace

// [SECTION] Construction and frame loop

World::World() {
  if (gCurrent) Log::Error("World: a second world was created while one is running; the new one takes over");
  gCurrent = this;
  // Kept outside scenes_, so scene lookups by index or build index do not find it.
  keptScene_ = std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", -1));
  keptScene_->loaded_ = true;
}

World::~World() {
  // Scenes go first (components may still talk to systems in OnDestroy), newest scene first.
  while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  UnloadNow(keptScene_.get());
  // UnloadNow empties the kept scene without freeing it, so it is freed here, while the systems
  // still exist.
  keptScene_.reset();
  while (!systems_.empty()) systems_.pop_back();
  // A newer world may have taken over; its registration must stay.
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() {
  return gCurrent;
}

void World::Subscribe(System* system, Phase phase, int order) {
  auto& list = phases_[static_cast<int>(phase)];
  list.push_back({system, order});
  // A stable sort keeps systems of equal order in the sequence they subscribed.
  std::stable_sort(list.begin(), list.end(),
                   [](const Subscription& a, const Subscription& b) { return a.order < b.order; });
}

void World::WatchComponentDisable(System* system) {
  disableWatchers_.push_back(system);
}

void World::RunPhase(Phase phase) {
  auto& list = phases_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i].system->OnPhase(phase);
}

void World::Frame(float realDeltaSeconds) {
  ENG_ASSERT(!inFrame_, "World::Frame called from inside a frame");
  inFrame_ = true;
  // The negated test turns NaN into 0 as well as negative values.
  if (!(realDeltaSeconds >= 0.0f)) realDeltaSeconds = 0.0f;
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.unscaledTime += realDeltaSeconds;
  // The cap applies before the scale: 0.5 real seconds with a maximum of 0.1 and a scale of 2
  // advances game time by 0.2. The unscaled clock takes the full 0.5.
  time_.deltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  RunPhase(Phase::Input);
  ProcessSceneOps();
  RunPhase(Phase::SceneLoads);

  // Catch the fixed clock up with game time; a tiny tolerance keeps float steps from being lost.
  const double step = time_.fixedDeltaTime;
  // With a step of 0.02, fixedTime 0 and game time 0.05, steps run at 0.02 and 0.04 and the rest
  // carries over. The step > 0 test prevents an endless loop.
  while (step > 0 && time_.fixedTime + step <= time_.time + 1e-7) {
    time_.fixedTime += step;
    FixedStep();
  }

  // Starting before the update hook gives a newly started component its first Update in this same
  // frame.
  RunStarts();
  CallHook(Hook::kUpdate);
  RunPhase(Phase::Update);
  RunPhase(Phase::Routines);
  RunPhase(Phase::Tweens);
  CallHook(Hook::kLateUpdate);
  RunPhase(Phase::LateUpdate);
  RunPhase(Phase::Render);
  RunPhase(Phase::EndOfFrame);
  // Delayed requests that are due join the destroy queue first, so the flush below handles them in
  // this frame.
  ProcessDelayed();
  FlushDestroys();
  inFrame_ = false;
}

void World::FixedStep() {
  // While this is set, the Time accessors report the fixed clock and fixed delta.
  time_.inFixedStep = true;
  // A component that went live since the last pass must get Start before its first FixedUpdate.
  RunStarts();
  CallHook(Hook::kFixedUpdate);
  RunPhase(Phase::FixedUpdate);
  RunPhase(Phase::FixedPost);
  time_.inFixedStep = false;
}

void World::Advance(float seconds, float dt) {
  if (!(dt > 0.0f)) {
    Log::Error("World::Advance: frame time must be positive ({})", dt);
    return;
  }
  // Rounding keeps a quotient such as 2.9999 from losing a frame. At least one frame runs, even
  // for zero seconds.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / dt)));
  for (int i = 0; i < frames; ++i) Frame(dt);
}

// [SECTION] Lifecycle and dispatch lists

void World::OnObjectCreated(Object* object) {
  if (buildDepth_ > 0) {
    // Makes RefreshComponent skip this object's components until EndBuild clears the flag.
    object->constructing_ = true;
    constructed_.push_back(object->GetHandle());
  }
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  ENG_ASSERT(buildDepth_ > 0, "World::EndBuild without BeginBuild");
  // An inner build only lowers the depth; its objects wake with the outermost one.
  if (--buildDepth_ > 0) return;
  // Moved out first because an Awake below may open a build of its own and fill constructed_
  // again.
  std::vector<Handle> built = std::move(constructed_);
  constructed_.clear();
  for (Handle h : built) {
    // Flags are cleared for the whole batch before anything wakes, so an Awake that reaches
    // another object of the batch does not find it still blocked.
    if (auto* o = static_cast<Object*>(HandleTable::Resolve(h))) o->constructing_ = false;
  }
  // Creation order: parents wake before the children they were built with.
  for (Handle h : built) {
    auto* o = static_cast<Object*>(HandleTable::Resolve(h));
    // An Awake may destroy its own object at once: stop walking it then.
    for (size_t i = 0; o && i < o->components_.size(); ++i) {
      RefreshComponent(o->components_[i].get());
      if (!Alive(h)) o = nullptr;
    }
  }
}

Scene* World::TargetScene() const {
  // Objects made while a scene is being built belong to that scene, the innermost one first,
  // whichever scene is active.
  if (!buildingScenes_.empty()) return buildingScenes_.back();
  if (activeScene_) return activeScene_;
  if (!scenes_.empty()) return scenes_.front().get();
  // A world with no scene yet (tests, tools): make one so objects have a home.
  auto* self = const_cast<World*>(this);
  // CreateScene also makes it the active scene, so later calls return that one instead of creating
  // more.
  return &self->CreateScene("Untitled");
}

// Brings one component in line with its object's activity and its own enabled flag. Awake runs
// once, OnEnable and OnDisable run on each change of live_, and a call with nothing changed does
// nothing.
void World::RefreshComponent(Component* c) {
  Object* o = c->object_;
  if (o->constructing_ || o->destroying_ || c->destroying_) return;
  const Handle h = c->GetHandle();
  const bool active = o->ActiveInHierarchy();
  if (active && !c->awoken_) {
    // Set before the call, so a refresh triggered from inside Awake cannot wake it twice.
    c->awoken_ = true;
    c->Awake();
    if (!Alive(h) || c->destroying_) return;
  }
  // Activity is read again because Awake may have deactivated the object.
  const bool shouldLive = active && c->enabled_ && c->awoken_ && o->ActiveInHierarchy();
  if (shouldLive && !c->live_) {
    c->live_ = true;
    c->OnEnable();
    // OnEnable may have destroyed or disabled the component; a nested refresh has then already
    // undone the live state.
    if (!Alive(h) || !c->live_) return;
    if (!c->started_) {
      // Prevents a second queue entry when a component is switched off and on before its Start.
      if (!c->startQueued_) {
        c->startQueued_ = true;
        // It joins the dispatch lists only after Start, in RunStarts, so no update hook comes
        // before Start.
        startQueue_.push_back(h);
      }
    } else {
      AddToLists(c);
    }
  } else if (!shouldLive && c->live_) {
    c->live_ = false;
    // Leaving the lists first means no later hook call reaches the component, whatever the
    // watchers or OnDisable do.
    RemoveFromLists(c);
    for (size_t i = 0; i < disableWatchers_.size(); ++i) disableWatchers_[i]->OnComponentDisabled(c);
    c->OnDisable();
  }
}

void World::RefreshHierarchy(Object* o) {
  const Handle h = o->GetHandle();
  for (size_t i = 0; i < o->components_.size(); ++i) {
    RefreshComponent(o->components_[i].get());
    // A callback may have destroyed the object, and its component list with it.
    if (!Alive(h)) return;
  }
  for (size_t i = 0; i < o->children_.size(); ++i) RefreshHierarchy(o->children_[i].get());
}

void World::RunStarts() {
  // The size is read on each pass, so components that a Start brings to life are started in this
  // same run.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    auto* c = static_cast<Component*>(HandleTable::Resolve(startQueue_[i]));
    if (!c) continue;
    c->startQueued_ = false;
    // One disabled while waiting is skipped; since startQueued_ is now clear, enabling it later
    // queues it again.
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    const Handle h = c->GetHandle();
    c->Start();
    // Start may have destroyed or disabled the component, and then it must not be listed.
    if (Alive(h) && c->live_) AddToLists(c);
  }
  startQueue_.clear();
}

void World::AddToLists(Component* c) {
  for (int hook = 0; hook < kHookCount; ++hook) {
    // An index of 0 or more means it is already listed for this hook, so a repeated call adds no
    // duplicate.
    if ((c->callbacks_ & (1 << hook)) == 0 || c->listIndex_[hook] >= 0) continue;
    c->listIndex_[hook] = static_cast<int>(lists_[hook].items.size());
    lists_[hook].items.push_back(c);
  }
}

void World::RemoveFromLists(Component* c) {
  for (int hook = 0; hook < kHookCount; ++hook) {
    const int idx = c->listIndex_[hook];
    if (idx < 0) continue;
    // The slot is emptied, not erased, so a walk in progress keeps its positions; Compact closes
    // the holes later.
    lists_[hook].items[static_cast<size_t>(idx)] = nullptr;
    ++lists_[hook].holes;
    c->listIndex_[hook] = -1;
  }
}

void World::Compact(Hook hook) {
  DispatchList& list = lists_[static_cast<int>(hook)];
  size_t out = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    // The stored index must follow the move: A, null, C becomes A, C, and C's index goes from 2 to
    // 1.
    c->listIndex_[static_cast<int>(hook)] = static_cast<int>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.holes = 0;
}

void World::CallHook(Hook hook) {
  // Entries are picked by the numeric value of Hook, so their order must match that enum.
  static constexpr void (Component::*kCalls[kHookCount])() = {&Component::Update, &Component::FixedUpdate,
                                                              &Component::LateUpdate};
  DispatchList& list = lists_[static_cast<int>(hook)];
  // Compacting moves entries, so it waits until no call further up the stack is walking this list.
  if (list.holes > 0 && list.walking == 0) Compact(hook);
  ++list.walking;
  // Components enabled during the walk join from the next frame.
  const auto call = kCalls[static_cast<int>(hook)];
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    // Read from the list on each pass, because an earlier callback may have emptied the slot or
    // made the vector reallocate.
    Component* c = list.items[i];
    if (c) (c->*call)();
  }
  --list.walking;
}

int World::UpdateListSize() const {
  const DispatchList& updates = lists_[static_cast<int>(Hook::kUpdate)];
  return static_cast<int>(updates.items.size()) - updates.holes;
}

// [SECTION] Scenes

void World::SetBuildScenes(std::vector<SceneDef> scenes) {
  buildScenes_ = std::move(scenes);
}

const SceneDef* World::BuildScene(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return nullptr;
  return &buildScenes_[static_cast<size_t>(buildIndex)];
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), -1)));
  Scene& s = *scenes_.back();
  s.loaded_ = true;
  if (!activeScene_) activeScene_ = &s;
  return s;
}

Scene* World::BuildSceneNow(int buildIndex) {
  const SceneDef* def = BuildScene(buildIndex);
  if (!def) {
    Log::Error("World::LoadScene: no scene with build index {} (build has {})", buildIndex,
               SceneCountInBuild());
    return nullptr;
  }
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, def->name, buildIndex)));
  Scene* scene = scenes_.back().get();
  const Handle h = scene->GetHandle();
  // Directs new objects without a given home into this scene through TargetScene.
  buildingScenes_.push_back(scene);
  BeginBuild();
  if (def->build) def->build(*scene);
  // Popped before EndBuild, so objects created by Awake callbacks go to an outer scene under
  // construction or the active one.
  buildingScenes_.pop_back();
  EndBuild();
  // An Awake may have unloaded the new scene, so the pointer is checked through its handle before
  // use.
  if (!Alive(h)) return nullptr;
  scene->loaded_ = true;
  if (!activeScene_) activeScene_ = scene;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(*scene);
  return scene;
}

Scene* World::LoadSceneNow(int buildIndex) {
  return BuildSceneNow(buildIndex);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!BuildScene(buildIndex)) {
    Log::Error("World::LoadSceneAsync: no scene with build index {} (build has {})", buildIndex,
               SceneCountInBuild());
    // A failed request is still queued, so its completed event fires from ProcessSceneOps like the
    // others.
    op->failed = true;
  }
  pendingOps_.push_back({buildIndex, false, Handle{}, time_.frameCount, op});
  return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  if (!scene || scene == keptScene_.get()) {
    Log::Error("World::UnloadSceneAsync: not a loaded scene");
    op->failed = true;
  }
  pendingOps_.push_back({-1, true, op->failed ? Handle{} : scene->GetHandle(), time_.frameCount, op});
  return op;
}

void World::ProcessSceneOps() {
  // Only what was asked in an earlier frame: requests made in this frame's input handlers, or during
  // the loads below (say from a new scene's Awake), wait for the next one.
  std::vector<PendingLoad> ops;
  std::vector<PendingLoad> waiting;
  for (PendingLoad& p : pendingOps_) {
    (p.requestedInFrame < time_.frameCount ? ops : waiting).push_back(std::move(p));
  }
  pendingOps_ = std::move(waiting);
  for (PendingLoad& p : ops) {
    if (!p.op->failed) {
      if (p.isUnload) {
        // The scene is held by handle because it may have been unloaded since the request was
        // made.
        auto* scene = static_cast<Scene*>(HandleTable::Resolve(p.unload));
        if (scene) {
          UnloadNow(scene);
        } else {
          p.op->failed = true;
        }
      } else {
        p.op->scene = BuildSceneNow(p.buildIndex);
        p.op->failed = p.op->scene == nullptr;
      }
    }
    // The result fields are filled in before Invoke, so listeners see a finished operation.
    p.op->isDone = true;
    p.op->progress = 1.0f;
    p.op->completed.Invoke(*p.op);
  }
}

void World::UnloadNow(Scene* scene) {
  // Systems are told while the scene's objects still exist, so they can look at them.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(*scene);
  while (!scene->roots_.empty()) DestroyObjectNow(scene->roots_.back().get());
  // The kept scene is only emptied; it stays available until the world ends.
  if (scene == keptScene_.get()) return;
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
    if (it->get() == scene) {
      scenes_.erase(it);
      break;
    }
  }
  // The scene may already be freed here, so its pointer is only compared, never followed.
  if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* World::GetSceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return scenes_[static_cast<size_t>(index)].get();
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : scenes_) {
    if (s->buildIndex_ == buildIndex) return s.get();
  }
  return nullptr;
}

Scene* World::ActiveScene() const {
  return activeScene_;
}
void World::SetActiveScene(Scene* scene) {
  if (scene) activeScene_ = scene;
}

void World::MoveObjectToScene(Object* object, Scene& scene) {
  if (!object || object->scene_ == &scene) return;
  if (WalkingScenes()) {
    DeferUntilWalkEnds("World::MoveObjectToScene", *object,
                       "collect the objects and move them after ForEachObject",
                       [this, target = Ref<Object>(object), to = Ref<Scene>(&scene)] {
                         // Both targets are rechecked, since either may be gone by the time the
                         // walk ends.
                         if (target && to) MoveObjectToScene(target.Get(), *to);
                       });
    return;
  }
  if (object->parent_) {
    Log::Error("World::MoveObjectToScene: only root objects can move ({})", object->Name());
    return;
  }
  auto& from = object->scene_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->get() == object) {
      std::unique_ptr<Object> owned = std::move(*it);
      from.erase(it);
      // The whole subtree gets the new scene, because child objects carry their own scene pointer.
      owned->SetSceneRecursive(&scene);
      scene.roots_.push_back(std::move(owned));
      return;
    }
  }
}

void World::DontDestroyOnLoad(Object* object) {
  // Only root objects can be kept: for a child, MoveObjectToScene logs an error and leaves it in
  // place.
  if (object) MoveObjectToScene(object, *keptScene_);
}

void World::ForEachObject(const std::function<void(Object&)>& fn) const {
  // This outer guard keeps the depth above zero between scenes, so deferred changes wait until the
  // last scene has been visited.
  const SceneWalk walk(*this);
  for (size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->ForEachObject(fn);
  keptScene_->ForEachObject(fn);
}

// [SECTION] Scene walk guard

void World::BeginSceneWalk() const {
  ++sceneWalkDepth_;
}

void World::EndSceneWalk() const {
  // An inner walk only lowers the depth. The flag stops a walk started by a deferred change from
  // running the queue a second time.
  if (--sceneWalkDepth_ > 0 || runningWalkChanges_) return;
  runningWalkChanges_ = true;
  // A change may start walks of its own (an OnDestroy looking objects up) that defer more changes;
  // those run in the next round. The bound only stops a change that keeps re-queueing itself.
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds && !walkChanges_.empty(); ++round) {
    // Moved out first, so a change that defers another adds to the next round and not to the list
    // being iterated.
    std::vector<std::function<void()>> changes = std::move(walkChanges_);
    walkChanges_.clear();
    for (const auto& change : changes) change();
  }
  if (!walkChanges_.empty()) {
    Log::Error("ForEachObject: changes kept deferring themselves; {} dropped", walkChanges_.size());
    walkChanges_.clear();
  }
  runningWalkChanges_ = false;
}

void World::DeferUntilWalkEnds(std::string_view call, const Object& object, std::string_view instead,
                               std::function<void()> change) const {
  Log::Error("{}: {} changed during a scene walk; done when the walk ends ({})", call, object.Name(),
             instead);
  walkChanges_.push_back(std::move(change));
}

// [SECTION] Destruction

void World::Destroy(Object* object, float delay) {
  if (!object || object->destroying_) return;
  if (delay > 0.0f) {
    // The deadline is in game time: at time 2 a delay of 1.5 falls due at 3.5, and a time scale of
    // 0 holds it back. destroyQueued_ stays clear, so an immediate request can still overtake it.
    delayed_.push_back({time_.time + delay, object->GetHandle(), true});
    return;
  }
  if (object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object->GetHandle());
}

void World::Destroy(Component* component, float delay) {
  if (!component || component->destroying_) return;
  // Other code reaches objects through transform_ without checking it, so a transform must last as
  // long as its object.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: the transform of {} cannot be removed; destroy the object instead",
               component->object_->Name());
    return;
  }
  if (delay > 0.0f) {
    delayed_.push_back({time_.time + delay, component->GetHandle(), false});
    return;
  }
  // There is no queued flag for components; a second entry finds that its handle no longer
  // resolves when the queue is flushed.
  destroyComponentQueue_.push_back(component->GetHandle());
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  if (WalkingScenes()) {
    DeferUntilWalkEnds("DestroyImmediate", *object, "use Destroy inside ForEachObject",
                       [this, target = Ref<Object>(object)] {
                         if (Object* o = target.Get()) DestroyObjectNow(o);
                       });
    return;
  }
  DestroyObjectNow(object);
}

void World::DestroyImmediate(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("DestroyImmediate: the transform of {} cannot be removed; destroy the object instead",
               component->object_->Name());
    return;
  }
  DestroyComponentNow(component);
}

void World::ProcessDelayed() {
  if (delayed_.empty()) return;
  std::vector<Delayed> due;
  std::erase_if(delayed_, [&](const Delayed& d) {
    if (d.at > time_.time + 1e-7) return false;
    // Collected first and handled after the sweep, so delayed_ is not being edited while Destroy
    // runs.
    due.push_back(d);
    return true;
  });
  for (const Delayed& d : due) {
    Entity* e = HandleTable::Resolve(d.target);
    if (!e) continue;
    if (d.isObject) {
      // A zero delay only queues the object; FlushDestroys, which Frame calls next, does the work.
      Destroy(static_cast<Object*>(e), 0.0f);
    } else {
      Destroy(static_cast<Component*>(e), 0.0f);
    }
  }
}

void World::FlushDestroys() {
  // Callbacks may queue more destroys, so this repeats until both queues are empty. In each round,
  // components go before objects.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<Handle> components = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (Handle h : components) {
      if (auto* c = static_cast<Component*>(HandleTable::Resolve(h))) DestroyComponentNow(c);
    }
    std::vector<Handle> objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Handle h : objects) {
      if (auto* o = static_cast<Object*>(HandleTable::Resolve(h))) DestroyObjectNow(o);
    }
  }
}

// Switches off the live components of the whole subtree before DestroyTree calls the first
// OnDestroy.
void World::DisableTree(Object* o) {
  // Set before the callbacks, so RefreshComponent cannot bring components back and a nested
  // DestroyObjectNow returns at once.
  o->destroying_ = true;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!c->live_) continue;
    c->live_ = false;
    RemoveFromLists(c);
    for (size_t k = 0; k < disableWatchers_.size(); ++k) disableWatchers_[k]->OnComponentDisabled(c);
    c->OnDisable();
  }
  for (size_t i = 0; i < o->children_.size(); ++i) DisableTree(o->children_[i].get());
}

void World::DestroyTree(Object* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    c->destroying_ = true;
    // A component that never woke gets no OnDestroy, which keeps Awake and OnDestroy paired.
    if (c->awoken_) c->OnDestroy();
  }
  for (size_t i = 0; i < o->children_.size(); ++i) DestroyTree(o->children_[i].get());
}

void World::DestroyObjectNow(Object* object) {
  if (object->destroying_) return;
  const Handle h = object->GetHandle();
  DisableTree(object);
  DestroyTree(object);
  // A callback may have destroyed an ancestor and freed this object with it.
  if (!Alive(h)) return;
  // Take it out of its container; the unique_ptr going out of scope frees the whole subtree.
  auto& from = object->parent_ ? object->parent_->children_ : object->scene_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->get() == object) {
      std::unique_ptr<Object> owned = std::move(*it);
      // The entry leaves the list before owned frees the subtree, so destructors do not run in the
      // middle of the erase.
      from.erase(it);
      return;
    }
  }
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  // Set before the callbacks, so a component that destroys itself in OnDisable or OnDestroy is not
  // processed twice.
  c->destroying_ = true;
  if (c->live_) {
    c->live_ = false;
    RemoveFromLists(c);
    for (size_t k = 0; k < disableWatchers_.size(); ++k) disableWatchers_[k]->OnComponentDisabled(c);
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  auto& list = c->object_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // The component is freed when owned goes out of scope, after its entry has left the list.
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      return;
    }
  }
}

}  // namespace eng
