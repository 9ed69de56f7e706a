// Putting a rag doll into the physics world and taking it out: a living contestant's rag doll only
// follows the animation, so it is kept out until death, and a settled corpse leaves again.
#pragma once

namespace eng {
class Ragdoll;
}

namespace game {

/// Enables or disables the rag doll's bodies, colliders (those riding on a parent's body too) and
/// joints. Bodies come back first and go last, so the colliders and joints always find them.
void SetRagdollInPhysicsWorld(eng::Ragdoll& ragdoll, bool inWorld);

}  // namespace game
