// Putting a rag doll into the physics world and taking it out: a living contestant's rag doll only
// follows the animation, so it is kept out until death, and a settled corpse leaves again. A fallen body
// can also stay in the world as a still pose.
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

/// Stops simulating the rag doll but keeps it in the world as it lies: its joints go and its bodies turn
/// kinematic, so its colliders still stop shots and bodies.
void HoldPose(eng::Ragdoll& ragdoll);

/// A fallen body holds its pose (HoldPose) once every limb has come to rest, looked at every `interval`
/// seconds from `earliest` on, and at `latest` whatever its motion: the fall is over by then and what
/// is left is limbs sliding and twitching, which cost the most physics for the least to see.
void HoldPoseOnceFallen(eng::Ragdoll& ragdoll, float earliest, float latest, float interval = 0.25f);

}  // namespace game
