// Soldier: the masked, armed guard that the games borrow — it aims, fires the pooled bullet and can be
// killed; every guard alive at once wears the same skin.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/templates.h"

namespace eng {
class Animator;
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class SkinChanger;

/// Expects a SkinChanger and an AudioSource on its object and an Animator below it. Animator
/// parameters: "Shoot" (trigger) and "PrepareToAttack" (bool).
///
/// Skins: the first soldier created while the shared index is -1 draws a random skin for everyone;
/// removing any soldier sets it back to -1, so the next one draws anew. The index starts at 0, so the
/// first soldiers after start-up wear skin 0. Subclasses (the games' shooters) keep the hooks' order:
/// creation, start, removal, Die.
class Soldier : public eng::Behaviour {
 public:
  Soldier() { SetCallbacks(0); }
  std::string TypeName() const override { return "Soldier"; }

  /// The skin index every soldier wears (-1: the next one created draws it).
  static int SharedSkinIndex() { return sharedSkinIndex_; }
  static void SetSharedSkinIndex(int index) { sharedSkinIndex_ = index; }
  /// Animator parameter ids.
  static int ShootHash();
  static int PrepareToAttackHash();

  // [SECTION] Authored
  /// The muzzle flash (may be null).
  eng::Ref<eng::ParticleSystem> shootFX;
  /// The bullet fired by ShootAt (spawned from the pool; may be null: no bullet).
  const eng::Template* bullet = nullptr;
  /// Where bullets leave the gun (the soldier itself when unset).
  eng::Ref<eng::Transform> muzzle;

  // [SECTION] State
  SkinChanger* SkinCharacter() const;
  eng::AudioSource* AudioSource() const;
  eng::Animator* GetAnimator() const;
  bool IsDead() const { return isDead_; }

  // [SECTION] Operations
  /// The shot's show: "Shoot", no longer preparing, the flash and the sound.
  void Shoot();
  /// Raises the gun towards `target` (world point): turns to face it and sets "PrepareToAttack".
  void Aim(const eng::Vec3& target);
  /// Turns to `target` and fires one bullet at it from the muzzle (with the show of Shoot); the
  /// bullet hurts the first thing it touches. Nothing when dead.
  void ShootAt(const eng::Vec3& target);
  /// False when already dead; otherwise marks it dead.
  virtual bool Die();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FaceTowards(const eng::Vec3& target);

  static inline int sharedSkinIndex_ = 0;
  eng::Ref<SkinChanger> skinCharacter_;
  eng::Ref<eng::AudioSource> audioSource_;
  eng::Ref<eng::Animator> animator_;
  bool isDead_ = false;
};

}  // namespace game
