// RagdollController: the limb switch over an eng::Ragdoll or a plain list of bodies.
#include "characters/ragdoll_controller.h"

#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/rigidbody.h"

namespace game {

// Switches a character's limbs between animation and physics. Awake resolves the ragdoll,
// animator, hip and head, then applies the authored state; SetRagdollActive changes it later. Both
// go through ApplyToBodies, where a ragdoll component takes precedence over the authored body
// list.
eng::Rigidbody* RagdollController::Hip() const {
  return hip.Get();
}
eng::Rigidbody* RagdollController::Head() const {
  return head.Get();
}

void RagdollController::Awake() {
  eng::Transform* t = GetTransform();
  defaultLocalPosition_ = t->LocalPosition();
  defaultLocalRotation_ = t->LocalRotation();
  if (!animator) animator = GetObject()->GetComponent<eng::Animator>();
  ragdoll_ = GetObject()->GetComponentInChildren<eng::Ragdoll>(true);
  if (eng::Ragdoll* r = ragdoll_.Get()) {
    r->drivesAnimator = false;
    if (!animator) animator = r->GetAnimator();
    // Authored references win; the ragdoll's own bones only fill the gaps.
    if (!hip) hip = r->Hips();
    if (!head) head = r->Head();
  }
  ApplyToBodies(active);
}

void RagdollController::SetRagdollActive(bool isActive) {
  const bool previous = active;
  active = isActive;
  ApplyToBodies(isActive);
  // The bodies are reapplied even for an unchanged state, but the animator is left alone then, so
  // an enabled flag set elsewhere survives a repeated call.
  if (previous == isActive) return;
  if (eng::Animator* a = animator.Get()) a->SetEnabled(!isActive);
}

void RagdollController::ApplyToBodies(bool isActive) {
  if (eng::Ragdoll* r = ragdoll_.Get()) {
    r->SetSimulated(isActive);
    return;
  }
  for (const auto& body : ragdollRigidbodies) {
    if (eng::Rigidbody* rb = body.Get()) {
      rb->SetIsKinematic(!isActive);
      rb->SetDetectCollisions(isActive);
    }
  }
}

std::vector<eng::Rigidbody*> RagdollController::RagdollRigidbodies() const {
  if (const eng::Ragdoll* r = ragdoll_.Get()) return r->Bodies();
  std::vector<eng::Rigidbody*> out;
  for (const auto& body : ragdollRigidbodies) {
    // Empty references are skipped, so the result can be shorter than the authored list.
    if (eng::Rigidbody* rb = body.Get()) out.push_back(rb);
  }
  return out;
}

}  // namespace game
