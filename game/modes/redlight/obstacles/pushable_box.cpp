// PushableBox: shoves, the scraping sound and breaking apart.
#include "modes/redlight/obstacles/pushable_box.h"

#include <vector>

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/collision.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/render_component.h"
#include "flow/sound_manager.h"
#include "modes/redlight/obstacles/hazard_hits.h"

namespace game {
namespace {

// Horizontal speed, in units/s, up to which the box counts as standing still.
constexpr float kRestSpeed = 1e-3f;

// Gives 0 when there is no sound manager, the clip list is too short or the wood entry is empty;
// Break then removes the box without a delay.
float BreakSoundLength() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return 0.0f;
  const auto& clips = sound->soundData.BreakableObjectSounds;
  const auto wood = static_cast<size_t>(SoundManager::BreakableObjectSound::Wood);
  return wood < clips.size() && clips[wood] ? clips[wood]->Length() : 0.0f;
}

}  // namespace

eng::Rigidbody* PushableBox::Body() const {
  return rigidbody.Get();
}

void PushableBox::Awake() {
  // References set by the author win; the object is searched only for the missing ones.
  if (!rigidbody) rigidbody = GetObject()->GetComponent<eng::Rigidbody>();
  if (!collider) collider = GetObject()->GetComponent<eng::BoxCollider>();
  // Movement before this moment starts no scrape, which covers a box still settling into place.
  startTime = eng::Time::CurrentTime() + kQuietStart;
}

void PushableBox::FixedUpdate() {
  eng::Rigidbody* body = rigidbody.Get();
  eng::AudioSource* scrape = audioSource.Get();
  if (isBroken || !body || !scrape) return;
  eng::Vec3 v = body->Velocity();
  // Only sliding scrapes: a box falling straight down at (0, -5, 0) counts as resting.
  v.y = 0.0f;
  const double now = eng::Time::CurrentTime();
  if (eng::Length(v) > kRestSpeed && now > startTime) {
    if (!scrape->IsPlaying()) scrape->Play();
    // Each moving step pushes the stop time further ahead, so a pause shorter than kScrapeTail
    // does not cut the sound off and restart it.
    stopableTime = now + kScrapeTail;
  } else if (now > stopableTime && scrape->IsPlaying()) {
    scrape->Stop();
  }
}

bool PushableBox::IsTouchingOrInside(const eng::Vec3& position) const {
  const eng::BoxCollider* box = collider.Get();
  // Tests the collider's world-aligned bounds, so for a turned box points just outside its slanted
  // sides can count as inside.
  return !isBroken && box && box->GetBounds().Contains(position);
}

void PushableBox::PushForward(const eng::Vec3& direction) {
  if (isBroken) return;
  // The direction is not normalised here, so its length scales the push along with pushForce and
  // the frame time.
  if (eng::Rigidbody* body = rigidbody.Get()) body->AddForce(direction * pushForce * eng::Time::DeltaTime());
}

bool PushableBox::Damage(eng::Object* /*attacker*/, const eng::Vec3& /*force*/, const eng::Vec3& position,
                         eng::Transform* /*hitTransform*/) {
  // The broken box can linger while its sound plays; returning false tells the caller that such a
  // hit did nothing.
  if (isBroken) return false;
  Break(position);
  return true;
}

void PushableBox::OnCollisionEnter(const eng::Collision& collision) {
  eng::Object* other = collision.GetObject();
  if (isBroken || !other || other->Layer() != kBreakerLayer) return;
  // Without a contact point the planks burst away from the other object's position instead.
  Break(collision.ContactCount() > 0 ? collision.GetContact(0).point : other->GetTransform()->Position());
}

// Shared by Damage and OnCollisionEnter, which both check isBroken first. It frees the planks,
// turns the box into an invisible body without a collider and keeps that only as long as the break
// sound needs.
void PushableBox::Break(const eng::Vec3& at) {
  // Set before anything else because the object may live on for the length of the sound, and a
  // second break would release the same planks again.
  isBroken = true;
  // Broken planks are no cover: on "Ignore Raycast" the doll's sight passes through them.
  for (const auto& ref : fragments) {
    if (eng::Rigidbody* plank = ref.Get()) {
      ReleasePart(*plank, kBrokenLayer, explosionForce, at, kBurstRadius, kBurstUpwardsModifier);
    }
  }
  SetLayerRecursive(*GetObject(), kBrokenLayer);
  for (eng::RenderComponent* r : GetObject()->GetComponents<eng::RenderComponent>()) r->SetEnabled(false);
  // With its collider about to go, a simulated body would fall through the ground and carry the
  // object away while the sound plays.
  if (eng::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(true);
  if (eng::BoxCollider* box = collider.Get()) eng::Destroy(box);
  float linger = 0.0f;
  if (eng::AudioSource* source = audioSource.Get()) {
    // The scrape and the break share one source, so the scrape is stopped and looping turned off
    // before the break sound is handed over.
    source->Stop();
    source->SetLoop(false);
    source->SetMaxDistance(kBreakSoundDistance);
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->PlayFxSound(SoundManager::BreakableObjectSound::Wood, source);
    }
    linger = BreakSoundLength();
  }
  // Without an audio source linger stays 0 and no delay is added.
  eng::Destroy(GetObject(), linger);
}

}  // namespace game
