// The kick: the layer test, the dynamic-body test and the impulse.
#include "characters/loose_object_kick.h"

#include "eng/core/object.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/rigidbody.h"

namespace game {

// Tests run in order: null collider, layer bit, then an attached body that isn't kinematic; the
// first failure returns false with nothing pushed. A moveDirection of (1, 0, 0) gives the impulse
// (10, 5, 0). The direction isn't normalised here, so its length scales the forward part.
bool KickLooseObject(eng::Collider* collider, const eng::Vec3& moveDirection, uint32_t layerMask) {
  if (!collider) return false;
  if ((eng::LayerMask::Bit(collider->GetObject()->Layer()) & layerMask) == 0) return false;
  eng::Rigidbody* body = collider->AttachedRigidbody();
  if (!body || body->IsKinematic()) return false;
  body->AddForce(moveDirection * kKickForwardImpulse + eng::vec3::kUp * kKickUpImpulse,
                 eng::ForceMode::Impulse);
  return true;
}

bool KickLooseObject(const eng::ControllerColliderHit& hit, uint32_t layerMask) {
  return KickLooseObject(hit.collider, hit.moveDirection, layerMask);
}

}  // namespace game
