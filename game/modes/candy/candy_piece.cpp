// CandyPiece: cracking loose and hardening back.
#include "modes/candy/candy_piece.h"

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/physics/box_collider.h"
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

// Takes a slab piece from intact to loose to frozen, and back. Crack detaches it, wakes its body
// and sets two things running: a colour fade, and a routine that watches its speed at physics
// steps until Freeze switches off the body and colliders. Harden undoes this from a stored model,
// whether the piece is still moving or already frozen. isCracked_ together with the body's enabled
// and kinematic flags tells the states apart.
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

// Frozen pieces have their body disabled and intact ones are kinematic, so neither gets a routine.
// The new routine counts its stillness and its time limit from zero.
void CandyPiece::OnEnable() {
  const eng::Rigidbody* body = rigidbody.Get();
  if (isCracked_ && body && body->Enabled() && !body->IsKinematic())
    eng::StartRoutine(this, FreezeWhenAtRest());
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
  // Read before the detach, while the parents' scale still counts; written back afterwards as the
  // local scale, which equals the world scale once there is no parent.
  const eng::Vec3 size = t->LossyScale();
  t->SetParent(nullptr, true);
  t->SetLocalScale(size);
  if (eng::MeshCollider* c = meshCollider.Get()) {
    // The mesh collider gives way only if a box takes over; without one it stays on as the convex
    // shape of the loose piece.
    if (looseCollider) c->SetEnabled(false);
    c->SetConvex(true);
  }
  if (eng::BoxCollider* box = looseCollider.Get()) box->SetEnabled(true);
  if (eng::Rigidbody* body = rigidbody.Get()) {
    body->SetIsKinematic(false);
    // A tumble of at most kCrackSpin about a random axis, whatever the piece weighs.
    body->AddTorque(eng::Random::Global().InsideUnitSphere() * kCrackSpin, eng::ForceMode::VelocityChange);
    if (game::Candy* owner = candy_.Get()) {
      eng::Vec3 out = t->Position() - owner->GetTransform()->Position();
      out.y = 0.0f;
      // A piece level with the candy's middle has no outward direction, and normalizing a zero
      // vector would give invalid numbers, so it gets only the spin.
      if (glm::length(out) > 1e-4f) {
        const float speed = kDropSpeed * eng::Random::Global().Range(0.5f, 1.0f);
        body->AddForce(glm::normalize(out) * speed, eng::ForceMode::VelocityChange);
      }
    }
  }
  isCracked_ = true;
  eng::StartRoutine(this, FreezeWhenAtRest());
  fade_.Kill();
  ShowCracked(true);
  eng::Ref<CandyPiece> self(this);
  // The fade's start is read from color_, so ShowCracked has to come first: it sets crackedFrom
  // when it swaps the mesh. Both lambdas test the handle, so a tween that outlives the piece
  // touches nothing.
  fade_ = eng::TweenColor([self] { return self ? self->color_ : kCrackedColor; },
                          [self](eng::Color c) {
                            if (self) self->SetColor(c);
                          },
                          kCrackedColor, kGreySeconds)
              .SetTarget(GetObject());
  OnCracked.Invoke(this);
  return true;
}

// The fade is killed first, or it would go on painting over the white. A rest routine still
// running ends by itself at its next step, because it finds the piece no longer cracked.
void CandyPiece::Harden(const CandyPieceModel& model) {
  fade_.Kill();
  GetObject()->SetLayer(model.layer);
  ShowCracked(false);
  SetColor(eng::Color::White());
  // The body first: a collider switched on without it would be filed as a static one for a moment.
  if (eng::Rigidbody* body = rigidbody.Get()) {
    if (body->Enabled()) {
      body->SetVelocity(eng::Vec3(0.0f));
      body->SetAngularVelocity(eng::Vec3(0.0f));
    }
    body->SetIsKinematic(true);
    body->SetEnabled(true);
  }
  if (eng::BoxCollider* box = looseCollider.Get()) box->SetEnabled(false);
  if (eng::MeshCollider* c = meshCollider.Get()) {
    c->SetConvex(false);
    c->SetEnabled(true);
  }
  isCracked_ = false;
  eng::Transform* t = GetTransform();
  if (game::Candy* owner = candy_.Get()) {
    t->SetParent(owner->GetTransform(), false);
    // The loose piece carried its world size as local scale. The model stores no scale, so pieces
    // are taken to have scale 1 under the candy.
    t->SetLocalScale(eng::Vec3(1.0f));
  }
  t->SetLocalPosition(model.localPosition);
  t->SetLocalRotation(model.localRotation);
}

eng::Routine CandyPiece::FreezeWhenAtRest() {
  constexpr double kGiveUpSeconds = 20.0;
  const double start = eng::Time::FixedTime();
  double stillSince = -1.0;
  const eng::BoxCollider* box = looseCollider.Get();
  // Half the box's diagonal in world size, the farthest a corner lies from the box's centre. A box
  // of 0.02 × 0.04 × 0.04 gives 0.03, so a spin of 2 rad/s counts as 0.06 m/s and leaves less than
  // 0.09 m/s for the body's own speed.
  const float reach = box ? 0.5f * glm::length(box->Size() * GetTransform()->LossyScale()) : 0.0f;
  // When the time runs out the loop ends without Freeze, and the piece stays simulated.
  while (eng::Time::FixedTime() - start < kGiveUpSeconds) {
    co_await eng::NextFixedStep();
    const eng::Rigidbody* body = rigidbody.Get();
    if (!isCracked_ || !body || !body->Enabled() || body->IsKinematic()) co_return;
    const float spin = glm::length(body->AngularVelocity());
    const bool atRest =
        glm::length(body->Velocity()) + spin * reach < kRestSpeed && (box || spin < kRestSpin);
    const double now = eng::Time::FixedTime();
    // A negative stillSince means moving, and one fast step resets the count. With steps of 0.02
    // s, the first still step stores the time, the second is 0.02 s later and too early, and the
    // third, at 0.04 s, passes kRestSeconds and freezes.
    if (!atRest) {
      stillSince = -1.0;
    } else if (stillSince < 0.0) {
      stillSince = now;
    } else if (now - stillSince >= kRestSeconds) {
      Freeze();
      co_return;
    }
  }
}

void CandyPiece::Freeze() {
  // The collider first: with its body gone it would stay behind as a static one.
  if (eng::BoxCollider* box = looseCollider.Get()) box->SetEnabled(false);
  if (eng::MeshCollider* c = meshCollider.Get()) c->SetEnabled(false);
  if (eng::Rigidbody* body = rigidbody.Get()) body->SetEnabled(false);
}

void CandyPiece::ShowCracked(bool cracked) {
  eng::MeshRenderer* r = renderer.Get();
  if (!r || !crackedMesh) return;
  // A filled intactMesh_ doubles as the mark that the plain mesh is showing, so a repeated call
  // neither loses the original mesh nor resets the colour.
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
  // The current block is fetched first so that other properties already set on the renderer
  // survive the write.
  r->GetPropertyBlock(block);
  block.SetColor("_BaseColor", color);
  r->SetPropertyBlock(block);
}

}  // namespace game
