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

/// A fallen body that nothing in the game waits on lies still for good: its rag doll leaves the physics
/// world once every limb has come to rest, looked at every `interval` seconds from `earliest` on, and at
/// `latest` whatever its motion.
void LeaveWorldOnceSettled(eng::Ragdoll& ragdoll, float earliest, float latest, float interval = 0.25f);

}  // namespace game
