// MoneySpawner: lets money rain from a box-shaped cloud, one bundle per physics step.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/templates.h"

namespace eng {
class BoxCollider;
}

namespace game {

/// Every physics step one `money` copy appears at a random point of the box volume with a random
/// rotation, as a child of the spawner, until `maxSpawn` have fallen.
class MoneySpawner : public eng::Behaviour {
 public:
  MoneySpawner() { SetCallbacks(kFixedUpdate); }
  std::string TypeName() const override { return "MoneySpawner"; }

  // [SECTION] Authored
  /// Kept from the authored data; the rain is one bundle per physics step.
  float spawnRate = 0.3f;
  /// How many bundles fall in all.
  int maxSpawn = 10000;
  /// The volume they appear in (found on the object when unset; usually a trigger).
  eng::Ref<eng::BoxCollider> collider;
  /// The bundle (may be null: nothing falls).
  const eng::Template* money = nullptr;

  int Count() const { return count; }

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  int count = 0;
};

}  // namespace game
