// Soldier: skins, aiming and firing.
#include "modes/finale/soldier.h"

#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/pool/pool.h"
#include "eng/render/particle_system.h"
#include "modes/finale/soldier_skin.h"

namespace game {

// Gives guards a common look and a way to aim and fire. Awake caches the components and settles
// the shared skin index, which Start then applies. Aim raises the gun and holds it until Shoot
// clears that flag, while ShootAt turns, plays the shot's show and spawns a pooled bullet.
int Soldier::ShootHash() {
  static const int h = eng::Animator::StringToHash("Shoot");
  return h;
}

int Soldier::PrepareToAttackHash() {
  static const int h = eng::Animator::StringToHash("PrepareToAttack");
  return h;
}

void Soldier::Awake() {
  skinCharacter_ = GetObject()->GetComponent<SkinChanger>();
  audioSource_ = GetObject()->GetComponent<eng::AudioSource>();
  animator_ = GetObject()->GetComponentInChildren<eng::Animator>(true);
  if (sharedSkinIndex_ == -1)
    sharedSkinIndex_ = eng::Random::Global().Range(0, SkinCountOf(skinCharacter_.Get()));
}

void Soldier::Start() {
  if (SkinChanger* skin = skinCharacter_.Get()) skin->ChangeSkin(sharedSkinIndex_);
}

void Soldier::OnDestroy() {
  // The index is static, so this affects the next soldier created, not the skins already applied.
  sharedSkinIndex_ = -1;
}

SkinChanger* Soldier::SkinCharacter() const {
  return skinCharacter_.Get();
}
eng::AudioSource* Soldier::AudioSource() const {
  return audioSource_.Get();
}
eng::Animator* Soldier::GetAnimator() const {
  return animator_.Get();
}

bool Soldier::Die() {
  // Only the first call returns true, which lets a caller react to the death once.
  if (isDead_) return false;
  isDead_ = true;
  return true;
}

void Soldier::Shoot() {
  if (eng::Animator* a = animator_.Get()) {
    a->SetTrigger(ShootHash());
    a->SetBool(PrepareToAttackHash(), false);
  }
  if (eng::ParticleSystem* fx = shootFX.Get()) fx->Play();
  if (eng::AudioSource* source = audioSource_.Get()) source->Play();
}

void Soldier::FaceTowards(const eng::Vec3& target) {
  eng::Vec3 d = target - GetTransform()->Position();
  // Dropping the height keeps the guard upright; a target directly above or below leaves no
  // direction, so the rotation stays.
  d.y = 0.0f;
  if (eng::LengthSq(d) > eng::kEpsilon) GetTransform()->SetRotation(eng::LookRotation(eng::Normalized(d)));
}

void Soldier::Aim(const eng::Vec3& target) {
  FaceTowards(target);
  if (eng::Animator* a = animator_.Get()) a->SetBool(PrepareToAttackHash(), true);
}

void Soldier::ShootAt(const eng::Vec3& target) {
  if (isDead_) return;
  FaceTowards(target);
  Shoot();
  // The animation, flash and sound have already played, so a guard without a bullet still appears
  // to fire.
  if (!bullet) return;
  eng::Pool* pool = eng::Pool::Current();
  if (!pool) {
    eng::Log::Error("Soldier::ShootAt: no pool to take a bullet from");
    return;
  }
  const eng::Vec3 from = muzzle ? muzzle->Position() : GetTransform()->Position();
  eng::Vec3 aim = target - from;
  // A target on top of the muzzle has no direction to normalize, so the guard's forward is used.
  aim = eng::LengthSq(aim) > eng::kEpsilon ? eng::Normalized(aim) : GetTransform()->Forward();
  // Starts half a unit ahead along the aim: from (0, 1, 0) towards (0, 1, 10), the bullet appears
  // at (0, 1, 0.5).
  pool->Spawn(*bullet, from + aim * 0.5f, eng::LookRotation(aim));
}

}  // namespace game
