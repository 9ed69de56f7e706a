// MoneySpawner: the rain of bundles.
#include "modes/redlight/obstacles/money_spawner.h"

#include "characters/bounds_ulti.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/physics/box_collider.h"

namespace game {

// Spawns copies of a template inside a box, falling back to the object's own BoxCollider when none
// is set.
void MoneySpawner::Awake() {
  if (!collider) collider = GetObject()->GetComponent<eng::BoxCollider>();
}

void MoneySpawner::FixedUpdate() {
  ++count;
  eng::BoxCollider* box = collider.Get();
  // The count was raised already, so with maxSpawn 3 the third step still spawns and the fourth
  // doesn't.
  if (count > maxSpawn || !box || !money) return;
  eng::Random& random = eng::Random::Global();
  const eng::Vec3 at = BoundsUlti::RandomPoint(box->GetBounds(), random);
  eng::Instantiate(*money, at, random.Rotation(), GetObject());
}

}  // namespace game
