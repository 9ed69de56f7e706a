// Blood bursts and bullet hits.
#include "characters/hit_effects.h"

#include "characters/blood_controller.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/particle_system.h"
#include "flow/prefab_storage.h"

namespace game {
namespace {

// Spawns a pooled effect (null without one or without a pool).
eng::Object* PlayEffect(const eng::Template* fx, const eng::Vec3& position, const eng::Quat& rotation,
                        eng::Object* parent) {
  // Callers have to handle null, which comes back when either the template or the current pool is
  // missing.
  if (!fx) return nullptr;
  eng::Pool* pool = eng::Pool::Current();
  if (!pool) return nullptr;
  return pool->Spawn(*fx, position, rotation, parent);
}

}  // namespace

void BloodBurst(const eng::Vec3& position, const eng::Vec3& force,
                const std::vector<eng::Rigidbody*>& bodies) {
  PrefabStorage* prefabs = PrefabStorage::Instance();
  if (eng::Object* fx =
          PlayEffect(prefabs ? prefabs->fxBlood2 : nullptr, position, eng::LookRotation(-force), nullptr)) {
    fx->GetTransform()->SetLocalScale(eng::Vec3(3.0f));
    for (eng::ParticleSystem* ps : fx->GetComponentsInChildren<eng::ParticleSystem>()) ps->Play();
  }
  // Runs even when no effect was spawned. Each body takes the whole force, not a share: three
  // bodies receive three times `force` in total.
  for (eng::Rigidbody* body : bodies) body->AddForceAtPosition(force, position, eng::ForceMode::Impulse);
}

void BulletHit(eng::Object* bullet, const eng::Vec3& position, eng::Transform* hitTransform,
               const std::vector<eng::Rigidbody*>& bodies) {
  eng::Rigidbody* body = hitTransform ? hitTransform->GetObject()->GetComponent<eng::Rigidbody>() : nullptr;
  // A missing or inactive body on the struck transform leads to a random pick from `bodies`; an
  // empty list leaves null, and the hit then pushes nothing.
  if (!body || !body->IsActiveAndEnabled()) {
    body = bodies.empty()
               ? nullptr
               : bodies[static_cast<size_t>(eng::Random::Global().Range(0, static_cast<int>(bodies.size())))];
  }
  const eng::Vec3 d = bullet ? eng::Normalized(bullet->GetTransform()->Forward()) : eng::vec3::kForward;
  // The push is mostly along the flight with a slight lift: for a level d of (0, 0, 1) the impulse
  // is (0, 20, 200).
  if (body) body->AddForceAtPosition(d * 200.0f + eng::vec3::kUp * 20.0f, position, eng::ForceMode::Impulse);
  PrefabStorage* prefabs = PrefabStorage::Instance();
  // Parented to the chosen body, or to nothing when there is none.
  eng::Object* fx = PlayEffect(prefabs ? prefabs->fxBlood : nullptr, position, eng::LookRotation(-d),
                               body ? body->GetObject() : nullptr);
  auto* blood = fx ? fx->GetComponent<BloodController>() : nullptr;
  // Without a BloodController there is no splash and the ground is not probed.
  if (!blood) return;
  blood->SplashBlood();
  eng::RaycastHit ground;
  // Adding down to a level flight direction aims the ray 45 degrees downwards, so a hit 1 unit
  // above flat ground leaves its pool 1 unit further along the flight. Only the default layer
  // counts and triggers are ignored; if nothing lies within 10 units, SprayBlood is not called and
  // the hit has just its splash.
  if (eng::Physics::Raycast(position, d + eng::vec3::kDown, ground, 10.0f,
                            eng::LayerMask::Bit(eng::layers::kDefault),
                            eng::QueryTriggerInteraction::Ignore)) {
    blood->SprayBlood(ground.point);
  }
}

}  // namespace game
