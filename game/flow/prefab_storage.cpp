// Finding the one template store.
#include "flow/prefab_storage.h"

#include "eng/core/log.h"
#include "eng/core/world.h"

namespace game {

// Searches the world for the store on first use, caches it and destroys the objects of extra ones;
// with no world or store it returns null and searches again next time.
PrefabStorage* PrefabStorage::Instance() {
  if (PrefabStorage* live = instance_.Get()) return live;
  eng::World* world = eng::World::Current();
  if (!world) return nullptr;
  auto stores = world->FindObjectsOfType<PrefabStorage>(true);
  if (stores.empty()) return nullptr;
  for (size_t i = 1; i < stores.size(); ++i) {
    eng::Log::Warning("There shouldn't be more than one PrefabStorage!");
    eng::Destroy(stores[i]->GetObject());
  }
  instance_ = stores.front();
  return stores.front();
}

}  // namespace game
