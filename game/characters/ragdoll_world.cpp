// Rag dolls in and out of the physics world.
#include "characters/ragdoll_world.h"

#include <memory>
#include <vector>

#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/joint.h"
#include "eng/physics/rigidbody.h"
#include "eng/routine/delayed_call.h"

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

namespace {

// Below these speeds (units/s and radians/s) a limb is at rest.
constexpr float kRestSpeed = 0.2f;
constexpr float kRestTurn = 0.8f;

bool AtRest(const eng::Ragdoll& ragdoll) {
  for (const eng::Rigidbody* body : ragdoll.Bodies()) {
    if (eng::Length(body->Velocity()) > kRestSpeed || eng::Length(body->AngularVelocity()) > kRestTurn) {
      return false;
    }
  }
  return true;
}

// Calls `settle` once every limb is at rest, looked at every `interval` seconds from `earliest` on, and
// at `latest` whatever the motion.
void OnceSettled(eng::Ragdoll& ragdoll, float earliest, float latest, float interval,
                 void (*settle)(eng::Ragdoll&)) {
  eng::Ref<eng::Ragdoll> body(&ragdoll);
  auto call = std::make_shared<eng::DelayedCallHandle>();
  auto waited = std::make_shared<float>(earliest);
  *call = eng::InvokeRepeating(
      &ragdoll,
      [body, call, waited, latest, interval, settle] {
        const bool due = *waited >= latest - 1e-4f;
        *waited += interval;
        if (!body || (!due && !AtRest(*body))) return;
        call->Cancel();
        settle(*body);
      },
      earliest, interval);
}

}  // namespace

void LeaveWorldOnceSettled(eng::Ragdoll& ragdoll, float earliest, float latest, float interval) {
  OnceSettled(ragdoll, earliest, latest, interval,
              [](eng::Ragdoll& r) { SetRagdollInPhysicsWorld(r, false); });
}

void HoldPose(eng::Ragdoll& ragdoll) {
  const std::vector<eng::Rigidbody*> bodies = ragdoll.Bodies();
  for (eng::Rigidbody* body : bodies) {
    for (eng::Joint* j : body->GetObject()->GetComponents<eng::Joint>()) j->SetEnabled(false);
  }
  // Kinematic bodies keep their colliders where they are and colliding: the pose blocks as before, it
  // only stops being simulated.
  for (eng::Rigidbody* body : bodies) body->SetIsKinematic(true);
}

void HoldPoseOnceFallen(eng::Ragdoll& ragdoll, float earliest, float latest, float interval) {
  OnceSettled(ragdoll, earliest, latest, interval, &HoldPose);
}

}  // namespace game
