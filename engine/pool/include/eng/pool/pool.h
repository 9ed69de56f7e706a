// Pool: reuses instances of templates instead of building and destroying them again.
//
// Spawn takes a parked instance of the template (or builds a new one), places it, activates it and
// calls OnSpawned on its IPoolable components. Despawn calls OnDespawned, deactivates the instance
// and parks it under the "Pool" object of the keep-across-loads scene, so parked instances survive
// scene loads; a timed Despawn does the same after that many seconds of game time. An instance
// destroyed by anyone else (or with its scene) is simply forgotten. Clear destroys the instances.
//
// A spawned instance without a parent becomes a root of the scene being loaded or else the active
// scene, as Instantiate would place it, so it is unloaded with that scene. Each spawn restores the
// root's local scale to what the template built; everything else an instance changed is its own
// business to reset in OnSpawned.
//
// Templates are told apart by address: keep the Template a pool spawns from alive and in place (the
// registry's templates and templates held by a component both qualify).
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/templates.h"
#include "eng/core/world.h"
#include "eng/pool/poolable.h"

namespace eng {

class Pool final : public System {
 public:
  explicit Pool(World& world);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  /// Adds the pool to `world` (once; a second call returns the first). Despawn timers run at the end
  /// of each frame.
  static Pool& Install(World& world);
  /// The running world's pool, installed on first use; nullptr only when no world is running.
  static Pool* Current();

  /// An active instance of `t` at world `position`/`rotation`, under `parent` when given. Reuses a
  /// parked instance when there is one. nullptr (logged) when the template builds nothing.
  Object* Spawn(const Template& t, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
  /// By registry path; logs and returns nullptr when no template has this path.
  Object* Spawn(std::string_view path, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
  /// An active instance of `t` attached under `parent` at the template's own local placement: the
  /// local position and rotation its builder gave the root (none: identity), also when a parked
  /// instance is reused. nullptr (logged) when the template builds nothing.
  Object* SpawnUnder(const Template& t, Object& parent);

  /// Parks a spawned instance now, or after `delay` game seconds (> 0). With several pending
  /// requests the earliest wins; spawning the instance again cancels them. A parked instance is
  /// ignored; an object that did not come from the pool is destroyed with a warning.
  void Despawn(Object* object, float delay = 0.0f);
  /// Cancels a pending timed despawn of `object`.
  void CancelDespawn(Object* object);
  /// Parks every spawned instance of `t`.
  void DespawnAll(const Template& t);
  /// Destroys every instance of `t`, spawned or parked (at the end of the frame, like Destroy).
  void Clear(const Template& t);
  /// The same for every template.
  void Clear();

  /// True for a live instance that was spawned and not yet despawned.
  bool IsSpawned(const Object* object) const;
  /// Live instances of `t` out in the world / parked.
  int SpawnedCount(const Template& t) const;
  int ParkedCount(const Template& t) const;

  void OnPhase(Phase phase) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  struct Entry {
    const Template* source = nullptr;
    Vec3 scale{1.0f};
    // The local placement the instance was built with.
    Vec3 localPosition{0.0f};
    Quat localRotation{1, 0, 0, 0};
    bool spawned = false;
    double despawnAt = -1.0;
  };

  static uint64_t Key(Handle h) { return (uint64_t{h.index} << 32) | h.generation; }
  Entry* Find(const Object* object);
  // A parked instance of `t` made active under `parent`, at the world pose given, or at its built
  // local placement when none is given; nullptr when none is parked.
  Object* Reuse(const Template& t, const Vec3* position, const Quat* rotation, Object* parent);
  // Starts tracking a new instance of `t` as spawned.
  Object* Track(const Template& t, Object* object);
  void Park(Object* object, Entry& entry);
  void Notify(Object* object, bool spawned);
  Transform* Root();
  void Prune();
  template <typename Fn>
  void ForEachLive(const Template* t, Fn fn);

  World* world_;
  Ref<Object> root_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_map<const Template*, std::vector<Handle>> parked_;
  std::vector<Handle> timers_;
  bool pruneDue_ = false;
  size_t prunedSize_ = 0;
};

}  // namespace eng
