// Hazard hits: what the field's hazards share — the hit object's scene root, keys for "already hit"
// sets that a freed and reused slot never repeats, and telling a real trigger exit from a switch-off.
#pragma once

#include <cstdint>

#include "eng/core/handle.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/collider.h"

namespace game {

/// The topmost object above `object` (itself for a root); null for null.
inline eng::Object* SceneRoot(eng::Object* object) {
  return object ? object->GetTransform()->Root()->GetObject() : nullptr;
}

/// The entity's handle as one number (0 for null).
inline uint64_t EntityKey(const eng::Entity* entity) {
  const eng::Handle h = entity ? entity->GetHandle() : eng::Handle{};
  return (uint64_t{h.index} << 32) | h.generation;
}

/// True for a trigger exit caused only by switching the collider off (a contestant's controller while
/// it lies on the ground): the collider and its object live on and may come back on where they are.
/// Exits because the collider moved away, its object was deactivated or something was destroyed are
/// real exits.
inline bool IsOnlySwitchedOff(const eng::Collider* collider) {
  return collider && !collider->Enabled() && !collider->IsBeingDestroyed() &&
         collider->GetObject()->ActiveInHierarchy();
}

}  // namespace game
