// Conveyor: riders and loose bodies on the belt, and the belt's scroll.
#include "modes/redlight/obstacles/conveyor.h"

#include <vector>

#include "characters/i_movable.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/physics/collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/material_property_block.h"
#include "eng/render/render_component.h"
#include "modes/redlight/obstacles/hazard_hits.h"

namespace game {
namespace {

// The component behind an interface found on an object.
eng::Component* AsComponent(IMovable* movable) {
  // A cross-cast between two bases of the same object. It gives null when the mover is not a
  // component, and LetGoOfStrandedRiders then drops that rider before it is used.
  return dynamic_cast<eng::Component*>(movable);
}

}  // namespace

void Conveyor::Awake() {
  // The first trigger collider on the object becomes the belt's volume. With none, volume_ stays
  // null and a rider with only switched-off colliders is not tested against the belt's bounds.
  for (eng::Collider* c : GetObject()->GetComponents<eng::Collider>()) {
    if (c->IsTrigger()) {
      volume_ = c;
      break;
    }
  }
}

int Conveyor::ColliderCount(const eng::Object* root) const {
  auto it = movables.find(EntityKey(root));
  return it == movables.end() ? 0 : static_cast<int>(it->second.colliders.size());
}

void Conveyor::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  // The key is the object carrying the IMovable, so a contestant's second collider finds the
  // existing Rider and only adds itself to the collider set. Entering twice with the same collider
  // changes nothing, as emplace keeps the first entry.
  if (const Owned<IMovable> movable = FindAbove<IMovable>(other->GetObject())) {
    auto [it, added] = movables.try_emplace(EntityKey(movable.owner));
    if (added) it->second = Rider{movable.owner, AsComponent(movable.component), movable.component, {}};
    it->second.colliders.emplace(EntityKey(other), other);
    return;
  }
  if (eng::Rigidbody* body = other->AttachedRigidbody()) rigidbodies.emplace(EntityKey(body), body);
}

void Conveyor::OnTriggerExit(eng::Collider* other) {
  if (!other) return;
  const Owned<IMovable> movable = FindAbove<IMovable>(other->GetObject());
  if (auto it = movables.find(EntityKey(movable.owner)); movable && it != movables.end()) {
    // A controller switched off while its owner lies on the belt keeps it riding (carried by position).
    if (IsOnlySwitchedOff(other)) return;
    it->second.colliders.erase(EntityKey(other));
    if (it->second.colliders.empty()) movables.erase(it);
    return;
  }
  // Also reached by a rider that was already let go; erasing a key that is not in the map does
  // nothing.
  if (eng::Rigidbody* body = other->AttachedRigidbody()) rigidbodies.erase(EntityKey(body));
}

// Drops riders that can no longer be carried: the root or mover is destroyed, no collider is left,
// or only switched-off colliders remain and the rider has been carried off the belt. Such riders
// may get no trigger exit of their own, because OnTriggerExit ignores switch-offs.
void Conveyor::LetGoOfStrandedRiders() {
  const eng::Collider* volume = volume_.Get();
  for (auto it = movables.begin(); it != movables.end();) {
    Rider& rider = it->second;
    std::erase_if(rider.colliders, [](const auto& entry) { return !entry.second; });
    bool riding = rider.root && rider.movableComponent && !rider.colliders.empty();
    if (riding && volume) {
      bool anyOn = false;
      // One enabled collider is enough to keep riding, since its own exit will report when it
      // leaves.
      for (const auto& [key, collider] : rider.colliders) anyOn = anyOn || collider->Enabled();
      // Only switched-off colliders left: the rider rides while it still stands over the belt.
      if (!anyOn) {
        const eng::Bounds b = volume->GetBounds();
        const eng::Vec3 p = rider.root->GetTransform()->Position();
        // Height is left out: with bounds from -2 to 2 on x and z, a rider at (1, 5, 1) stays and
        // one at (2.1, 0, 1) is let go.
        riding = p.x >= b.Min().x && p.x <= b.Max().x && p.z >= b.Min().z && p.z <= b.Max().z;
      }
    }
    it = riding ? std::next(it) : movables.erase(it);
  }
}

void Conveyor::Update() {
  const float dt = eng::Time::DeltaTime();
  const eng::Vec3 forward = GetTransform()->Forward();
  if (eng::RenderComponent* r = renderer.Get(); r && r->MaterialCount() > kBeltSlot) {
    // The offset adds up over frames and runs against the travel direction: facing +Z at speed 0.5
    // with a 0.02 s frame, its second component drops by 0.01.
    textureOffset_ -= eng::Vec2(forward.x, forward.z) * textureSpeed * dt;
    eng::MaterialPropertyBlock block;
    // The slot's current block is read first so that writing it back changes only the texture
    // offset.
    r->GetPropertyBlock(block, kBeltSlot);
    block.SetTextureOffset("_MainTex", textureOffset_);
    r->SetPropertyBlock(block, kBeltSlot);
  }
  // Has to come before the loop below, which uses the raw movable pointer and the root without
  // checking that they still exist.
  LetGoOfStrandedRiders();
  for (auto& [key, rider] : movables) {
    if (rider.movable->CanMove()) {
      // Move takes a velocity, so no frame time is applied here. The position shift in the other
      // branch needs it: 3 units/s over 0.02 s moves the rider 0.06 units.
      rider.movable->Move(forward * speed);
    } else {
      eng::Transform* t = rider.root->GetTransform();
      t->SetPosition(t->Position() + forward * speed * dt);
    }
  }
}

void Conveyor::FixedUpdate() {
  const eng::Vec3 step = GetTransform()->Forward() * force * eng::Time::DeltaTime();
  // Bodies destroyed while on the belt leave empty references, which must go before the loop
  // dereferences them.
  std::erase_if(rigidbodies, [](const auto& entry) { return !entry.second; });
  for (auto& [key, body] : rigidbodies) body->MovePosition(body->Position() + step);
}

}  // namespace game
