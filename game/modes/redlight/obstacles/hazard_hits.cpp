// Hazard hits: layers and loose parts.
#include "modes/redlight/obstacles/hazard_hits.h"

#include "eng/physics/rigidbody.h"

namespace game {

void ReleasePart(eng::Rigidbody& part, int layer, float force, const eng::Vec3& from, float radius,
                 float upwardsModifier) {
  eng::Object* o = part.GetObject();
  // Detached before it is shown, so an inactive former parent cannot keep the part hidden.
  o->GetTransform()->SetParent(nullptr, true);
  o->SetActive(true);
  SetLayerRecursive(*o, layer);
  // Must precede the impulse, because a kinematic body does not respond to forces.
  part.SetIsKinematic(false);
  part.AddExplosionForce(force, from, radius, upwardsModifier, eng::ForceMode::Impulse);
}

}  // namespace game
