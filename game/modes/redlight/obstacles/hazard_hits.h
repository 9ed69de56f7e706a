// Hazard hits: what the field's hazards share — the whole thing a touched collider belongs to, keys for
// "already hit" sets that a freed and reused slot never repeats, telling a real trigger exit from a
// switch-off, and setting broken parts loose.
#pragma once

#include <cstdint>

#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/collider.h"
#include "modes/object_switches.h"

namespace eng {
class Rigidbody;
}

namespace game {

/// A component implementing T and the object carrying it.
template <typename T>
struct Owned {
  T* component = nullptr;
  eng::Object* owner = nullptr;
  explicit operator bool() const { return component != nullptr; }
};

/// The nearest T at or above `object`: the contestant (or prop) a touched part belongs to. Scene
/// builders group contestants under a field object, so the topmost ancestor is not the contestant.
template <typename T>
Owned<T> FindAbove(eng::Object* object) {
  for (eng::Object* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return {t, o};
    }
  }
  return {};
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

/// A hidden part of something broken, set loose: detached (keeping its place), shown, moved with its
/// children to `layer`, simulated and thrown by an explosion impulse of `force` from `from` (`radius`
/// 0 reaches any distance).
void ReleasePart(eng::Rigidbody& part, int layer, float force, const eng::Vec3& from, float radius,
                 float upwardsModifier);

}  // namespace game
