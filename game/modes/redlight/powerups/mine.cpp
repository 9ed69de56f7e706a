// Mine: the lamp, the fuse and the blast.
#include "modes/redlight/powerups/mine.h"

#include <vector>

#include "characters/i_damagable.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/light.h"
#include "eng/render/material_property_block.h"
#include "eng/render/render_component.h"
#include "eng/routine/delayed_call.h"
#include "eng/routine/wait.h"
#include "flow/sound_manager.h"
#include "modes/redlight/obstacles/hazard_hits.h"

namespace game {
namespace {

// A contact or a direct call lights the fuse once, which restarts the lamp's blinking in red,
// starts the sound and schedules the blast. The blast works in two passes: it first lists the
// colliders in range with their owners, then damages owners or pushes free bodies, each once, and
// removes the mine. The same flag that blocks a second fuse also chooses the blink.
constexpr eng::Color kArmedColor = eng::Color::FromHex(0x3DFF6E);
constexpr eng::Color kFuseColor = eng::Color::FromHex(0xFF2A1A);
constexpr float kArmedOff = 1.0f;
constexpr float kArmedOn = 0.2f;
constexpr float kFuseOff = 0.05f;
constexpr float kFuseOn = 0.1f;
constexpr float kLowPitch = 0.5f;
/// Seconds the detached sound lingers past its clip (or past the fuse when there is no clip).
constexpr float kSoundTail = 0.5f;

float BlastSoundLength() {
  SoundManager* sound = SoundManager::Instance();
  // The conditional produces a temporary here, and binding it to a const reference keeps it alive
  // until the function returns.
  const eng::ClipRef& clip = sound ? sound->soundData.AudioMineExplode : eng::ClipRef{};
  return clip ? clip->Length() : 0.0f;
}

}  // namespace

void Mine::Awake() {
  // A lamp authored at zero intensity would never visibly blink, so 1 takes its place.
  if (eng::Light* l = light.Get()) armedIntensity_ = l->Intensity() > 0.0f ? l->Intensity() : 1.0f;
}

void Mine::OnEnable() {
  StartBlink();
}

void Mine::StartBlink() {
  // The blink loop has no end of its own; without this stop, the green and red loops would both
  // drive the lamp.
  eng::StopRoutine(lightEmission);
  lightEmission = isExploding
                      ? eng::StartRoutine(this, Blink(kFuseColor, intensityRedLight, kFuseOff, kFuseOn))
                      : eng::StartRoutine(this, Blink(kArmedColor, armedIntensity_, kArmedOff, kArmedOn));
}

eng::Routine Mine::Blink(eng::Color color, float intensity, float offSeconds, float onSeconds) {
  for (;;) {
    SetLamp(color, 0.0f);
    co_await eng::WaitSeconds(offSeconds);
    SetLamp(color, intensity);
    co_await eng::WaitSeconds(onSeconds);
  }
}

void Mine::SetLamp(const eng::Color& color, float intensity) {
  if (eng::Light* l = light.Get()) {
    l->SetColor(color);
    l->SetIntensity(intensity);
  }
  if (eng::RenderComponent* bulb = lamp.Get()) {
    eng::MaterialPropertyBlock block;
    // The unlit bulb keeps a quarter of its colour: a channel of 0.8 drops to 0.2.
    const eng::Color dim{color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, 1.0f};
    block.SetColor("_BaseColor", intensity > 0.0f ? color : dim);
    bulb->SetPropertyBlock(block);
  }
}

void Mine::OnTriggerEnter(eng::Collider* other) {
  eng::Object* o = other ? other->GetObject() : nullptr;
  if (!o || o->Layer() == eng::layers::kDefault || o->IsStatic()) return;
  Trigger();
}

void Mine::Trigger() {
  if (isExploding) return;
  // Set before StartBlink runs, which reads it to pick the red blink.
  isExploding = true;
  if (eng::AudioSource* source = audioSource.Get()) {
    source->SetVolume(1.0f);
    source->SetClip(nullptr);
    source->SetLoop(false);
    source->SetMaxDistance(500.0f);
    const float pitch = triggerTime != kNormalPitchFuse ? kLowPitch : 1.0f;
    source->SetPitch(pitch);
    eng::Object* holder = source->GetObject();
    // A source on the mine's own object stays where it is, because the timed removal below would
    // otherwise take the mine with it.
    if (holder != GetObject()) {
      holder->GetTransform()->SetParent(nullptr, true);
      const float length = BlastSoundLength();
      // Playing at half pitch doubles the duration: a 3 s clip lasts 6 s and its holder goes after
      // 6.5 s. With no clip, a 2 s fuse gives 2.5 s.
      eng::Destroy(holder, (length > 0.0f ? length / pitch : triggerTime) + kSoundTail);
    }
    if (SoundManager* sound = SoundManager::Instance())
      sound->PlayFxSound(SoundManager::Other::MineExplode, source);
  }
  StartBlink();
  eng::Ref<Mine> self(this);
  eng::Invoke(
      this,
      [self] {
        if (self) self->Explode();
      },
      triggerTime);
}

void Mine::Explode() {
  const eng::Vec3 at = GetTransform()->Position();
  if (explosion) {
    if (eng::Pool* pool = eng::Pool::Current()) pool->Spawn(*explosion, at, eng::kIdentity);
  }
  // Owners are read before anyone is hurt: a contestant that dies drops its corpse off itself, and
  // the corpse's limbs must not count as something new to push.
  struct Hit {
    // Handles rather than pointers, because hurting one target may remove colliders listed further
    // on.
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::Object> owner;
  };
  std::vector<Hit> hits;
  for (eng::Collider* c :
       eng::Physics::OverlapSphere(at, explosionArea, masks, eng::QueryTriggerInteraction::Ignore)) {
    hits.push_back({c, FindAbove<IDamagable>(c->GetObject()).owner});
  }
  std::unordered_set<uint64_t> pushedBodies;
  for (const Hit& hit : hits) {
    eng::Collider* c = hit.collider.Get();
    if (!c) continue;
    // A non-zero index means an owner was found in the first pass, even if it has gone since. Such
    // a collider never falls through to the free-body push.
    if (hit.owner.GetHandle().index != 0) {
      eng::Object* root = hit.owner.Get();
      const uint64_t rootKey = EntityKey(root);
      if (!root || damagableRoots.contains(rootKey)) continue;
      auto* target = root->GetComponent<IDamagable>();
      if (!target) continue;
      damagableRoots.insert(rootKey);
      eng::Vec3 away = c->GetBounds().center - at;
      away = eng::LengthSq(away) > eng::kEpsilon ? eng::Normalized(away) : eng::vec3::kUp;
      target->Damage(GetObject(), away * force, c->ClosestPointOnBounds(at), c->GetTransform());
      continue;
    }
    eng::Rigidbody* body = c->AttachedRigidbody();
    // A body with several colliders in range is pushed for the first one only; kinematic bodies
    // are passed over.
    if (!body || body->IsKinematic() || !pushedBodies.insert(EntityKey(body)).second) continue;
    // The search radius decides who is pushed; this larger radius only shapes the impulse.
    body->AddExplosionForce(force, at, kImpulseRadius, kImpulseUpwardsModifier, eng::ForceMode::Impulse);
  }
  eng::StopRoutine(lightEmission);
  eng::Destroy(GetObject());
}

}  // namespace game
