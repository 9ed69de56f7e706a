// BreakableObject: smashing into parts.
#include "modes/redlight/obstacles/breakable_object.h"

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/physics/rigidbody.h"
#include "flow/sound_manager.h"

namespace game {
namespace {

/// Seconds the detached crash sound is kept when its length is unknown.
constexpr float kCrashLinger = 2.0f;

void SetLayerRecursive(eng::Object& o, int layer) {
  o.SetLayer(layer);
  for (const auto& child : o.Children()) SetLayerRecursive(*child, layer);
}

}  // namespace

bool BreakableObject::Damage(eng::Object* /*attacker*/, const eng::Vec3& force, const eng::Vec3& position,
                             eng::Transform* /*hitTransform*/) {
  const float burst = eng::Length(force) + additionalForce;
  for (const auto& ref : childParts) {
    eng::Rigidbody* part = ref.Get();
    if (!part) continue;
    eng::Object* o = part->GetObject();
    o->GetTransform()->SetParent(nullptr, true);
    o->SetActive(true);
    SetLayerRecursive(*o, kBrokenPartLayer);
    part->SetIsKinematic(false);
    part->AddExplosionForce(burst, position, 0.0f, upwardModifier, eng::ForceMode::Impulse);
  }
  childParts.clear();
  if (eng::AudioSource* source = audioSource.Get()) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::Other::HitBed, source);
    eng::Object* holder = source->GetObject();
    if (holder != GetObject()) {
      holder->GetTransform()->SetParent(nullptr, true);
      eng::Destroy(holder, kCrashLinger);
    }
  }
  eng::Destroy(GetObject());
  return true;
}

}  // namespace game
