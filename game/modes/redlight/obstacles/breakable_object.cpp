// BreakableObject: smashing into parts.
#include "modes/redlight/obstacles/breakable_object.h"

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/physics/rigidbody.h"
#include "flow/sound_manager.h"
#include "modes/redlight/obstacles/hazard_hits.h"

namespace game {
namespace {

/// Seconds the detached crash sound is kept when its length is unknown.
constexpr float kCrashLinger = 2.0f;

}  // namespace

// Breaks the furniture whatever the hit's strength. ReleasePart detaches each part from this
// object first, so destroying the root at the end does not take the flying pieces with it.
bool BreakableObject::Damage(eng::Object* /*attacker*/, const eng::Vec3& force, const eng::Vec3& position,
                             eng::Transform* /*hitTransform*/) {
  // Only the length of the hit force counts, not its direction: a force of (3, 0, 4) with the
  // default extra 5 gives a burst of 10, pushed outwards from the hit position.
  const float burst = eng::Length(force) + additionalForce;
  for (const auto& ref : childParts) {
    if (eng::Rigidbody* part = ref.Get())
      ReleasePart(*part, kBrokenPartLayer, burst, position, 0.0f, upwardModifier);
  }
  childParts.clear();
  if (eng::AudioSource* source = audioSource.Get()) {
    if (SoundManager* sound = SoundManager::Instance())
      sound->PlayFxSound(SoundManager::Other::HitBed, source);
    eng::Object* holder = source->GetObject();
    // A source on its own child object is detached and outlives the furniture by kCrashLinger
    // seconds. One sitting on the root cannot be split off and goes with it.
    if (holder != GetObject()) {
      holder->GetTransform()->SetParent(nullptr, true);
      eng::Destroy(holder, kCrashLinger);
    }
  }
  eng::Destroy(GetObject());
  return true;
}

}  // namespace game
