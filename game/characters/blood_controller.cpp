// BloodController: the shrinking splash bursts and the blood pool decal.
#include "characters/blood_controller.h"

#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/particle_system.h"
#include "eng/routine/wait.h"

namespace game {

void BloodController::Awake() {
  eng::Object* b = blood.Get();
  if (!b) return;
  bloodLocalPosition_ = b->GetTransform()->LocalPosition();
  if (const auto* r = b->GetComponent<eng::MeshRenderer>()) {
    poolMesh_ = r->GetMesh();
    poolMaterial_ = r->SharedMaterial();
  }
}

void BloodController::OnSpawned() {
  eng::Object* b = blood.Get();
  if (!b && poolMesh_) {
    // The last pool was left in a level that has since been unloaded.
    b = eng::CreateObject("BloodPool", GetObject());
    b->AddComponent<eng::MeshRenderer>(poolMesh_, poolMaterial_)->SetCastShadows(false);
    blood = b;
  }
  if (!b) return;
  if (b->GetTransform()->Parent() != GetTransform()) b->GetTransform()->SetParent(GetTransform(), false);
  b->GetTransform()->SetLocalPosition(bloodLocalPosition_);
  b->SetActive(false);
}

void BloodController::SplashBlood() {
  if (!bloodSplashFX) return;
  eng::StopRoutine(splash_);
  splash_ = eng::StartRoutine(this, Splash());
}

void BloodController::PlaySplash(float scale, float timeFactor) {
  eng::ParticleSystem* fx = bloodSplashFX.Get();
  if (!fx) return;
  if (scale > 0) fx->GetTransform()->SetLocalScale(eng::Vec3(scale));
  // Play resumes a running splash where it is (and starts a stopped one from 0), so the playback
  // time is set after it.
  fx->Play();
  if (timeFactor > 0) fx->SetTime(fx->Time() * timeFactor);
}

eng::Routine BloodController::Splash() {
  // One run through the effect, not a restart per burst: it starts 0.4 s in, and the third play skips
  // ahead by doubling the playback time. The effect's bursts are authored at the moments each play
  // reaches, so the sprays come smaller and smaller.
  PlaySplash(2.0f, 0.0f);
  if (eng::ParticleSystem* fx = bloodSplashFX.Get()) fx->SetTime(kSplashStartTime);
  co_await eng::WaitSeconds(0.4f);
  PlaySplash(1.0f, 0.0f);
  co_await eng::WaitSeconds(0.3f);
  PlaySplash(0.9f, 2.0f);
  co_await eng::WaitSeconds(0.3f);
  PlaySplash(0.7f, 0.0f);
  co_await eng::WaitSeconds(0.2f);
  PlaySplash(0.0f, 0.0f);
  co_await eng::WaitSeconds(0.2f);
  PlaySplash(0.0f, 0.0f);
}

void BloodController::SprayBlood(const eng::Vec3& position) {
  eng::Object* b = blood.Get();
  if (!b) return;
  eng::Transform* t = b->GetTransform();
  t->SetParent(nullptr, true);
  b->SetActive(true);
  t->SetPosition(position);
  t->SetEulerAngles({0.0f, static_cast<float>(eng::Random::Global().Range(0, 360)), 0.0f});
}

}  // namespace game
