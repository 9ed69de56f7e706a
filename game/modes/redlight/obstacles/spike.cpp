// Spike: one hit per root and body in each strike.
#include "modes/redlight/obstacles/spike.h"

#include "characters/i_damagable.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/rigidbody.h"
#include "modes/redlight/obstacles/hazard_hits.h"

namespace game {

// Both trigger events lead to one strike routine, which keeps the keys of what it has hit. An
// owner that takes damage is preferred over a plain rigid body. Clearing the keys begins a new
// strike.
void Spike::Reset() {
  hits_.clear();
}

void Spike::OnTriggerEnter(eng::Collider* other) {
  Strike(other);
}

void Spike::OnTriggerStay(eng::Collider* other) {
  Strike(other);
}

void Spike::Strike(eng::Collider* other) {
  if (!other) return;
  const eng::Vec3 from = GetTransform()->Position();
  eng::Vec3 away = other->GetBounds().center - from;
  // Straight up is used when both centres coincide, where there is no direction to normalize.
  away = eng::LengthSq(away) > eng::kEpsilon ? eng::Normalized(away) : eng::vec3::kUp;
  if (const Owned<IDamagable> target = FindAbove<IDamagable>(other->GetObject())) {
    // A key already present makes insert report false, so repeated stay contacts stop here.
    if (!hits_.insert(EntityKey(target.owner)).second) return;
    target.component->Damage(GetObject(), away * force, other->ClosestPointOnBounds(from),
                             other->GetTransform());
    return;
  }
  eng::Rigidbody* body = other->AttachedRigidbody();
  if (!body || !hits_.insert(EntityKey(body)).second) return;
  body->AddForce(away * force, eng::ForceMode::Impulse);
}

}  // namespace game
