// Pool: spawn, despawn (now or timed), clear, and forgetting instances destroyed elsewhere.
//
// [SECTION] Spawn
// [SECTION] Despawn
// [SECTION] Queries
// [SECTION] Frame
#include "eng/pool/pool.h"

#include "eng/core/log.h"
#include "eng/core/scene.h"

namespace eng {
namespace {
// The static_cast is unchecked, so pass only handles taken from an Object; the pool gets its
// handles from GetHandle.
Object* Resolve(Handle h) {
  return static_cast<Object*>(HandleTable::Resolve(h));
}
// Inverse of Key: index 5, generation 2 packs to 0x0000000500000002 and unpacks to {5, 2}.
Handle HandleOf(uint64_t key) {
  return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)};
}
// A due timer this little early still fires: frame times are floats summed in doubles.
constexpr double kTimeEps = 1e-6;
}  // namespace

Pool::Pool(World& world) : world_(&world) {}

Pool& Pool::Install(World& world) {
  // Returning early also keeps the pool from being subscribed to EndOfFrame twice.
  if (Pool* existing = world.GetSystem<Pool>()) return *existing;
  Pool& pool = world.AddSystem<Pool>(world);
  world.Subscribe(&pool, Phase::EndOfFrame);
  return pool;
}

Pool* Pool::Current() {
  World* world = World::Current();
  return world ? &Install(*world) : nullptr;
}

// [SECTION] Spawn

Object* Pool::Spawn(const Template& t, const Vec3& position, const Quat& rotation, Object* parent) {
  if (Object* reused = Reuse(t, &position, &rotation, parent)) return reused;
  Object* object = Instantiate(t, position, rotation, parent);
  if (!object) {
    Log::Error("Pool::Spawn: the template built nothing ({})", t.path);
    return nullptr;
  }
  return Track(t, object);
}

Object* Pool::SpawnUnder(const Template& t, Object& parent) {
  if (Object* reused = Reuse(t, nullptr, nullptr, &parent)) return reused;
  Object* object = Instantiate(t, &parent);
  if (!object) {
    Log::Error("Pool::SpawnUnder: the template built nothing ({})", t.path);
    return nullptr;
  }
  return Track(t, object);
}

Object* Pool::Track(const Template& t, Object* object) {
  const Transform* tr = object->GetTransform();
  const Handle h = object->GetHandle();
  // Recorded before Notify, so a scale set in OnSpawned does not become the one later spawns
  // restore.
  entries_[Key(h)] = Entry{&t, tr->LocalScale(), tr->LocalPosition(), tr->LocalRotation(), true, -1.0};
  Notify(object, true);
  // A hook may have destroyed the object, so the result comes from the handle and not from the old
  // pointer.
  return Resolve(h);
}

Object* Pool::Spawn(std::string_view path, const Vec3& position, const Quat& rotation, Object* parent) {
  const Template* t = Templates::Find(path);
  if (!t) {
    Log::Error("Pool::Spawn: no template at path ({})", path);
    return nullptr;
  }
  return Spawn(*t, position, rotation, parent);
}

// Takes the most recently parked instance first. With [A, B, C] parked and C destroyed elsewhere,
// C is popped and its entry erased, then B is reused and [A] remains.
Object* Pool::Reuse(const Template& t, const Vec3* position, const Quat* rotation, Object* parent) {
  auto stack = parked_.find(&t);
  if (stack == parked_.end()) return nullptr;
  while (!stack->second.empty()) {
    const Handle h = stack->second.back();
    stack->second.pop_back();
    Object* object = Resolve(h);
    auto entry = entries_.find(Key(h));
    if (!object || entry == entries_.end()) {
      entries_.erase(Key(h));
      continue;
    }
    Transform* tr = object->GetTransform();
    tr->SetParent(parent ? parent->GetTransform() : nullptr, false);
    // Park left the object in the kept scene; without this move a parentless instance would
    // outlive the scene it was spawned into.
    if (!parent) world_->MoveObjectToScene(object, *world_->TargetScene());
    tr->SetLocalScale(entry->second.scale);
    if (position && rotation) {
      tr->SetPositionAndRotation(*position, *rotation);
    } else {
      tr->SetLocalPosition(entry->second.localPosition);
      tr->SetLocalRotation(entry->second.localRotation);
    }
    // The entry is updated before SetActive and Notify, because component code run by them may
    // call back into the pool and change the map.
    entry->second.spawned = true;
    entry->second.despawnAt = -1.0;
    object->SetActive(true);
    Notify(object, true);
    return Resolve(h);
  }
  return nullptr;
}

void Pool::Notify(Object* object, bool spawned) {
  // Hooks may despawn or destroy parts of the instance, so each component is looked up again.
  std::vector<Ref<Component>> hooked;
  for (Component* c : object->GetComponentsInChildren<Component>(true)) {
    if (dynamic_cast<IPoolable*>(c)) hooked.emplace_back(c);
  }
  for (const Ref<Component>& ref : hooked) {
    // A component destroyed by an earlier hook gives null here and is skipped.
    auto* poolable = dynamic_cast<IPoolable*>(ref.Get());
    if (!poolable) continue;
    if (spawned) {
      poolable->OnSpawned();
    } else {
      poolable->OnDespawned();
    }
  }
}

// [SECTION] Despawn

Pool::Entry* Pool::Find(const Object* object) {
  if (!object) return nullptr;
  auto it = entries_.find(Key(object->GetHandle()));
  return it == entries_.end() ? nullptr : &it->second;
}

void Pool::Despawn(Object* object, float delay) {
  if (!object) return;
  Entry* entry = Find(object);
  if (!entry) {
    Log::Warning("Pool::Despawn: {} did not come from the pool; destroying it", object->Name());
    Destroy(object);
    return;
  }
  // Keeps a second Despawn from putting the same handle on the parked stack twice.
  if (!entry->spawned) return;
  if (delay > 0.0f) {
    // At time 10, a delay of 5 sets 15, a later delay of 2 lowers it to 12, and a delay of 4 (14)
    // is then ignored. The handle joins timers_ only when no deadline was pending.
    const double at = world_->GetTime().time + delay;
    if (entry->despawnAt < 0.0 || at < entry->despawnAt) {
      if (entry->despawnAt < 0.0) timers_.push_back(object->GetHandle());
      entry->despawnAt = at;
    }
    return;
  }
  Park(object, *entry);
}

void Pool::CancelDespawn(Object* object) {
  // The handle stays in timers_; OnPhase drops it on seeing the negative deadline.
  if (Entry* entry = Find(object)) entry->despawnAt = -1.0;
}

void Pool::Park(Object* object, Entry& entry) {
  // Cleared before the hooks run, so an OnDespawned that despawns its own object returns early
  // instead of parking it again.
  entry.spawned = false;
  entry.despawnAt = -1.0;
  const Handle h = object->GetHandle();
  // Copied because a hook may call Clear, which erases the entry.
  const Template* source = entry.source;
  Notify(object, false);
  object = Resolve(h);
  if (!object) return;
  object->SetActive(false);
  object->GetTransform()->SetParent(Root(), false);
  // Pushed last, so a Spawn made from a hook cannot pick up an instance that is still being put
  // away.
  parked_[source].push_back(h);
}

Transform* Pool::Root() {
  // Created on first use, and again if the old root has been destroyed.
  if (!root_) root_ = CreateObject("Pool", world_->KeptScene());
  return root_->GetTransform();
}

template <typename Fn>
void Pool::ForEachLive(const Template* t, Fn fn) {
  // Collected first: the callbacks below change the map.
  std::vector<Handle> handles;
  for (const auto& [key, entry] : entries_) {
    if (!t || entry.source == t) handles.push_back(HandleOf(key));
  }
  for (Handle h : handles) {
    // Looked up again for each handle, since an earlier callback may have destroyed the object or
    // erased its entry.
    Object* object = Resolve(h);
    auto it = entries_.find(Key(h));
    if (object && it != entries_.end()) fn(object, it->second);
  }
}

void Pool::DespawnAll(const Template& t) {
  ForEachLive(&t, [this](Object* object, Entry& entry) {
    if (entry.spawned) Park(object, entry);
  });
}

void Pool::Clear(const Template& t) {
  ForEachLive(&t, [](Object* object, Entry&) { Destroy(object); });
  // Also drops entries of dead instances, which ForEachLive skips. Handles left in timers_ find no
  // entry and go at the next EndOfFrame.
  std::erase_if(entries_, [&t](const auto& item) { return item.second.source == &t; });
  parked_.erase(&t);
}

void Pool::Clear() {
  ForEachLive(nullptr, [](Object* object, Entry&) { Destroy(object); });
  entries_.clear();
  parked_.clear();
  timers_.clear();
}

// [SECTION] Queries

bool Pool::IsSpawned(const Object* object) const {
  if (!object) return false;
  auto it = entries_.find(Key(object->GetHandle()));
  return it != entries_.end() && it->second.spawned;
}

int Pool::SpawnedCount(const Template& t) const {
  int count = 0;
  for (const auto& [key, entry] : entries_) {
    // Entries of destroyed instances linger until Prune, so each one is resolved before it counts.
    if (entry.source == &t && entry.spawned && Resolve(HandleOf(key))) ++count;
  }
  return count;
}

int Pool::ParkedCount(const Template& t) const {
  auto it = parked_.find(&t);
  if (it == parked_.end()) return 0;
  int count = 0;
  for (Handle h : it->second) count += Resolve(h) ? 1 : 0;
  return count;
}

// [SECTION] Frame

void Pool::OnPhase(Phase phase) {
  if (phase != Phase::EndOfFrame) return;
  // Instances destroyed elsewhere leave entries behind; sweep them after unloads or when they pile up.
  if (pruneDue_ || entries_.size() > 2 * prunedSize_ + 64) Prune();
  if (timers_.empty()) return;
  const double now = world_->GetTime().time;
  std::vector<Handle> due;
  // Due handles are only collected here: Park runs hooks that may add timers, which must not
  // happen while timers_ is being filtered.
  std::erase_if(timers_, [&](Handle h) {
    Entry* entry = Find(Resolve(h));
    if (!entry || !entry->spawned || entry->despawnAt < 0.0) return true;
    // A deadline of 3.0 fires at 2.9999995, since 3.0 is not above 3.0000005.
    if (entry->despawnAt > now + kTimeEps) return false;
    due.push_back(h);
    return true;
  });
  for (Handle h : due) {
    Object* object = Resolve(h);
    Entry* entry = Find(object);
    // Timing, cancelling and timing again within a frame lists a handle twice; once the first has
    // parked the instance, this check skips the second.
    if (entry && entry->spawned) Park(object, *entry);
  }
}

void Pool::OnSceneUnloading(Scene& /*scene*/) {
  // Only sets a flag, as the scene's objects may still resolve now; the sweep waits for
  // EndOfFrame.
  pruneDue_ = true;
}

void Pool::Prune() {
  pruneDue_ = false;
  std::erase_if(entries_, [](const auto& item) { return !Resolve(HandleOf(item.first)); });
  for (auto& [source, stack] : parked_) std::erase_if(stack, [](Handle h) { return !Resolve(h); });
  // Sets the next size-triggered sweep: with 100 entries left, it runs once there are more than
  // 264.
  prunedSize_ = entries_.size();
}

}  // namespace eng
