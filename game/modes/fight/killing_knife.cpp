// KillingKnife: the blade's contacts during a stab.
#include "modes/fight/killing_knife.h"

#include <algorithm>
#include <array>

#include "characters/i_damagable.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"

namespace game {

// Looks for contestants around the blade once per physics step of a stab and turns each new one
// into at most one damage call. SetActive opens or closes the stab and empties met_, the roots
// already handled. FixedUpdate passes its hits to OnContact, which filters them, draws the chance
// and deals the damage.
void KillingKnife::Awake() {
  root_ = GetTransform()->Root();
  rigidbody_ = GetObject()->GetComponent<eng::Rigidbody>();
}

eng::Transform* KillingKnife::Root() const {
  return root_.Get();
}

eng::Rigidbody* KillingKnife::Body() const {
  return rigidbody_.Get();
}

void KillingKnife::SetActive(bool active) {
  active_ = active;
  met_.clear();
}

void KillingKnife::FixedUpdate() {
  if (!active_) return;
  eng::Transform* at = blade ? blade.Get() : GetTransform();
  std::array<eng::Collider*, 16> hits{};
  const int n = eng::Physics::OverlapSphereNonAlloc(
      at->Position(), kBladeRadius, hits.data(), static_cast<int>(hits.size()),
      eng::LayerMask::Bit(layers::kContestant), eng::QueryTriggerInteraction::Ignore);
  // active_ is tested again for each hit because OnContact can end the stab in the middle of the
  // loop.
  for (int i = 0; i < n && active_; ++i) OnContact(hits[static_cast<size_t>(i)]->GetObject());
}

void KillingKnife::OnContact(eng::Object* other) {
  if (!active_ || !other) return;
  eng::Object* root = other->GetTransform()->Root()->GetObject();
  eng::Transform* owner = root_.Get();
  if (owner && root == owner->GetObject()) return;
  if (std::any_of(met_.begin(), met_.end(),
                  [root](const eng::Ref<eng::Object>& m) { return m.Get() == root; }))
    return;
  // Recorded before the draw, so a failed draw is final for this stab and not repeated at every
  // step the blade stays in contact.
  met_.emplace_back(root);
  if (!owner) {
    // The owner is gone: this contact still counts, the knife stops here.
    active_ = false;
  }
  // With a killChance of 0.3, a draw of 0.25 goes on to the damage and 0.7 stops here.
  if (eng::Random::Global().Range(0.0f, 1.0f) > killChance) return;
  auto* target = root->GetComponent<IDamagable>();
  if (!target) return;
  const eng::Vec3 push = owner ? owner->Forward() * hitForce : eng::Vec3(0.0f);
  target->Damage(owner ? owner->GetObject() : nullptr, push, other->GetTransform()->Position(),
                 other->GetTransform());
}

}  // namespace game
