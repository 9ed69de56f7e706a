// Rag dolls in and out of the physics world.
#include "characters/ragdoll_world.h"

#include <vector>

#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/joint.h"
#include "eng/physics/rigidbody.h"

namespace game {

void SetRagdollInPhysicsWorld(eng::Ragdoll& ragdoll, bool inWorld) {
  const std::vector<eng::Rigidbody*> bodies = ragdoll.Bodies();
  if (inWorld) {
    for (eng::Rigidbody* body : bodies) body->SetEnabled(true);
  }
  // Left alone without their bodies, colliders would stand as static ones dragged along every step.
  for (eng::Collider* c : ragdoll.Colliders()) c->SetEnabled(inWorld);
  for (eng::Rigidbody* body : bodies) {
    for (eng::Joint* j : body->GetObject()->GetComponents<eng::Joint>()) j->SetEnabled(inWorld);
  }
  if (!inWorld) {
    for (eng::Rigidbody* body : bodies) body->SetEnabled(false);
  }
}

}  // namespace game
