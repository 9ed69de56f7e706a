// Puddle: one slip per crossing.
#include "modes/redlight/obstacles/puddle.h"

#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/physics/collider.h"
#include "modes/redlight/obstacles/hazard_hits.h"
#include "modes/redlight/rlgl_character.h"

namespace game {

void Puddle::Awake() {
  const eng::Vec3 e = GetTransform()->EulerAngles();
  // Only the yaw is replaced; the authored pitch and roll are kept.
  GetTransform()->SetEulerAngles({e.x, static_cast<float>(eng::Random::Global().Range(0, 360)), e.z});
  for (eng::Collider* c : GetObject()->GetComponents<eng::Collider>()) {
    if (c->IsTrigger()) {
      volume_ = c;
      break;
    }
  }
}

bool Puddle::IsInside(const eng::Collider* collider) const {
  return passedColliders.contains(EntityKey(collider));
}

void Puddle::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  // A collider that is already known has been switched back on inside the pool. Its entry stops
  // being held, and returning here is what prevents a second slip.
  const auto [it, inserted] = passedColliders.try_emplace(EntityKey(other), Passed{other, false});
  if (!inserted) {
    it->second.held = false;
    return;
  }
  // Looks only at the collider's own object, not its parents, so a collider on a child object of a
  // contestant is remembered without causing a slip.
  if (auto* contestant = other->GetObject()->GetComponent<RLGLCharacter>()) contestant->Slip();
}

void Puddle::OnTriggerExit(eng::Collider* other) {
  auto it = passedColliders.find(EntityKey(other));
  if (it == passedColliders.end()) return;
  // Keeping the entry while the collider is off lets the next OnTriggerEnter recognise it as the
  // same crossing.
  if (IsOnlySwitchedOff(other)) {
    it->second.held = true;
    return;
  }
  passedColliders.erase(it);
}

void Puddle::Update() {
  const eng::Collider* volume = volume_.Get();
  // Forgets destroyed colliders, which can no longer be matched to an exit. Entries that are not
  // held, are still switched off, or have no volume to be tested against are kept.
  std::erase_if(passedColliders, [volume](const auto& entry) {
    const Passed& p = entry.second;
    eng::Collider* c = p.collider.Get();
    if (!c) return true;
    if (!p.held || !c->Enabled() || !volume) return false;
    // Back on but no new entry: it came back on outside the pool.
    return !volume->GetBounds().Intersects(c->GetBounds());
  });
}

}  // namespace game
