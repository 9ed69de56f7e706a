// WeakenedGlass: contact and shattering.
#include "modes/glass/weakened_glass.h"

#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/collision.h"
#include "eng/physics/rigidbody.h"
#include "flow/sound_manager.h"

namespace game {

// Breaks the panel when a body touches it, by passing a downward push to Damage. Damage can also
// be called directly and may run more than once, with isBroken_ separating the first break from
// later hits.
void WeakenedGlass::OnCollisionEnter(const eng::Collision& collision) {
  // A collision without contact points pushes from the panel's centre.
  const eng::Vec3 at = collision.ContactCount() > 0 ? collision.GetContact(0).point : Center()->Position();
  Damage(nullptr, eng::vec3::kDown * force, at, nullptr);
}

bool WeakenedGlass::Damage(eng::Object*, const eng::Vec3& push, const eng::Vec3& position, eng::Transform*) {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::Other::GlassBreak, AudioSource());
  const bool first = !isBroken_;
  isBroken_ = true;
  if (eng::Object* broken = brokenGlass.Get()) broken->SetActive(true);
  // Nothing holds up what stands on it any more.
  if (eng::BoxCollider* box = BoxCollider()) box->SetEnabled(false);
  if (eng::Object* intact = okayGlass.Get()) {
    // Destroyed once: the reference reads as empty from the first break on.
    eng::Destroy(intact);
    okayGlass.Reset();
  }
  for (const eng::Ref<eng::Rigidbody>& ref : rigidbodies) {
    eng::Rigidbody* shard = ref.Get();
    if (!shard) continue;
    // Must come before the force, since a kinematic body does not respond to forces.
    shard->SetIsKinematic(false);
    shard->AddForceAtPosition(push, position, eng::ForceMode::Force);
    // Detached with its world pose kept, so the shard no longer moves with the panel.
    shard->GetTransform()->SetParent(nullptr, true);
    // Only the first hit schedules removal; later hits do not add another timer.
    if (first) eng::Destroy(shard->GetObject(), shardLifetime);
  }
  return true;
}

}  // namespace game
