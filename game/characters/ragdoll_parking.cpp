// RagdollParking: parks the rag doll below once it has started; Release brings it back.
#include "characters/ragdoll_parking.h"

#include "characters/ragdoll_world.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"

namespace game {

void RagdollParking::Update() {
  if (released_ || parked_) return;
  eng::Ragdoll* r = GetObject()->GetComponentInChildren<eng::Ragdoll>();
  if (!r || !r->Started() || r->Simulated()) return;
  SetRagdollInPhysicsWorld(*r, false);
  parked_ = eng::Ref<eng::Ragdoll>(r);
}

void RagdollParking::Release() {
  released_ = true;
  if (eng::Ragdoll* r = parked_.Get()) SetRagdollInPhysicsWorld(*r, true);
  parked_ = {};
}

bool RagdollParking::Parked() const {
  return parked_.Get() != nullptr;
}

}  // namespace game
