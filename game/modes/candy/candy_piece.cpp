// CandyPiece: cracking loose and hardening back.
#include "modes/candy/candy_piece.h"

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/physics/mesh_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/routine/wait.h"
#include "eng/tween/value_tweens.h"
#include "flow/sound_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_level_manager.h"

namespace game {
namespace {

void PlayBreakSound() {
  CandyLevelManager* level = CandyLevelManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  if (!level || !sound || level->CandyBreakSounds.empty()) return;
  eng::AudioSource* fx = sound->fxSound.Get();
  if (!fx) return;
  const int n = static_cast<int>(level->CandyBreakSounds.size());
  fx->PlayOneShot(level->CandyBreakSounds[static_cast<size_t>(eng::Random::Global().Range(0, n))]);
}

}  // namespace

const eng::Color CandyPiece::kCrackedColor = eng::Color(0.4f, 0.4f, 0.4f, 1.0f);

void CandyPiece::Awake() {
  eng::Object* o = GetObject();
  if (!rigidbody) rigidbody = o->GetComponent<eng::Rigidbody>();
  if (!meshCollider) meshCollider = o->GetComponent<eng::MeshCollider>();
  if (!renderer) renderer = o->GetComponent<eng::MeshRenderer>();
}

void CandyPiece::OnDestroy() {
  fade_.Kill();
}

void CandyPiece::SetCandy(game::Candy* candy) {
  candy_ = candy;
}

bool CandyPiece::Crack() {
  PlayBreakSound();
  // Off the intact layer before the body turns loose, so it never pairs with its intact neighbours.
  GetObject()->SetLayer(kCrackedLayer);
  eng::Transform* t = GetTransform();
  const eng::Vec3 size = t->LossyScale();
  t->SetParent(nullptr, true);
  t->SetLocalScale(size);
  if (eng::MeshCollider* c = meshCollider.Get()) c->SetConvex(true);
  if (eng::Rigidbody* body = rigidbody.Get()) {
    body->SetIsKinematic(false);
    // A tumble of at most kCrackSpin about a random axis, whatever the piece weighs.
    body->AddTorque(eng::Random::Global().InsideUnitSphere() * kCrackSpin, eng::ForceMode::VelocityChange);
  }
  isCracked_ = true;
  eng::StartRoutine(this, SleepWhenAtRest());
  fade_.Kill();
  ShowCracked(true);
  eng::Ref<CandyPiece> self(this);
  fade_ = eng::TweenColor([self] { return self ? self->color_ : kCrackedColor; },
                          [self](eng::Color c) {
                            if (self) self->SetColor(c);
                          },
                          kCrackedColor, kGreySeconds)
              .SetTarget(GetObject());
  OnCracked.Invoke(this);
  return true;
}

void CandyPiece::Harden(const CandyPieceModel& model) {
  fade_.Kill();
  GetObject()->SetLayer(model.layer);
  ShowCracked(false);
  SetColor(eng::Color::White());
  if (eng::Rigidbody* body = rigidbody.Get()) {
    body->SetVelocity(eng::Vec3(0.0f));
    body->SetAngularVelocity(eng::Vec3(0.0f));
    body->SetIsKinematic(true);
  }
  if (eng::MeshCollider* c = meshCollider.Get()) c->SetConvex(false);
  isCracked_ = false;
  eng::Transform* t = GetTransform();
  if (game::Candy* owner = candy_.Get()) {
    t->SetParent(owner->GetTransform(), false);
    t->SetLocalScale(eng::Vec3(1.0f));
  }
  t->SetLocalPosition(model.localPosition);
  t->SetLocalRotation(model.localRotation);
}

eng::Routine CandyPiece::SleepWhenAtRest() {
  constexpr int kMaxChecks = static_cast<int>(20.0f / kRestCheckSeconds);
  int still = 0;
  for (int i = 0; i < kMaxChecks; ++i) {
    co_await eng::WaitSeconds(kRestCheckSeconds);
    eng::Rigidbody* body = rigidbody.Get();
    if (!isCracked_ || !body || body->IsKinematic()) co_return;
    if (body->IsSleeping()) co_return;
    const bool atRest =
        glm::length(body->Velocity()) < kRestSpeed && glm::length(body->AngularVelocity()) < kRestSpin;
    still = atRest ? still + 1 : 0;
    if (still >= kRestChecks) {
      body->Sleep();
      co_return;
    }
  }
}

void CandyPiece::ShowCracked(bool cracked) {
  eng::MeshRenderer* r = renderer.Get();
  if (!r || !crackedMesh) return;
  if (cracked && !intactMesh_) {
    intactMesh_ = r->GetMesh();
    r->SetMesh(crackedMesh);
    // The plain mesh tinted with the piece's own colour looks as it did; the fade takes it to grey.
    SetColor(crackedFrom);
  } else if (!cracked && intactMesh_) {
    r->SetMesh(std::move(intactMesh_));
    intactMesh_.reset();
  }
}

void CandyPiece::SetColor(const eng::Color& color) {
  color_ = color;
  eng::MeshRenderer* r = renderer.Get();
  if (!r) return;
  eng::MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  block.SetColor("_BaseColor", color);
  r->SetPropertyBlock(block);
}

}  // namespace game
