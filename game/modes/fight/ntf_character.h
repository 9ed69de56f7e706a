// NTFCharacter: a contestant of the night-time fight — walks, stabs whoever stands within knife reach in
// front of it, dies as a rag doll, and hands its pets to its killer.
#pragma once

#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/i_damagable.h"
#include "data/game_layers.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class CharacterController;
class Ragdoll;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class KillingKnife;
class Pet;

/// The root carries this component (a subclass), a CharacterController, a SkinChanger and an AudioSource
/// on the contestant layer; its first child `model` holds the Animator, the bones and the rag doll, kept
/// out of the physics world while alive. On death the model is left behind as the corpse. Walking into a
/// loose thing on `kickLayerMask` kicks it away; corpses lie on their own layer, outside that mask.
class NTFCharacter : public Character, public IDamagable, public eng::PhysicsListener {
 public:
  NTFCharacter() { SetCallbacks(kFixedUpdate); }
  std::string TypeName() const override { return "NTFCharacter"; }

  /// Seconds of invincibility after creation.
  static constexpr float kInvincibleSeconds = 1.0f;
  /// Seconds a stab lasts when no animation ends it.
  static constexpr float kStabSeconds = 0.45f;
  /// Seconds a corpse is simulated before its rag doll is frozen where it lies.
  static constexpr float kCorpseSettleSeconds = 1.5f;
  /// Rag-doll layers: alive (parked) and dead.
  static constexpr int kRagdollLayerAlive = 12;
  static constexpr int kRagdollLayerDead = 3;

  // [SECTION] Authored
  eng::Ref<eng::CharacterController> controller;
  eng::Ref<eng::Ragdoll> ragdoll;
  eng::Ref<eng::Object> model;
  eng::Ref<eng::Transform> bodyBone;
  eng::Ref<KillingKnife> knife;
  uint32_t hitLayerMask = eng::LayerMask::Bit(layers::kContestant);
  /// Layers of the loose things a contestant kicks away when it walks into them.
  uint32_t kickLayerMask = eng::LayerMask::Bit(layers::kObjects);
  float speed = 5.0f;
  bool isSafe = false;
  bool isInvincible = false;
  std::vector<eng::Ref<game::Pet>> pets;
  bool CanAttack = true;

  // [SECTION] Properties
  eng::CharacterController* Controller() const;
  std::vector<eng::Rigidbody*> Rigidbodies() const;
  eng::Transform* BodyBone() const;
  KillingKnife* Knife() const;
  bool IsInvincible() const { return isInvincible; }
  virtual float Speed() const { return speed; }
  virtual void SetSpeed(float value) { speed = value; }
  bool CanMove() const { return true; }

  // [SECTION] Operations
  /// A stab: the knife turns active, "Attack", the knife sound.
  void Attack();
  /// Ends the stab under way (the animation's hook calls it when the stab ends).
  void EndAttack();
  /// Refused while safe, invincible or already dead. Otherwise the knife drops, the body goes limp as a
  /// rag doll left where it fell, and the contestant leaves the level.
  bool Die() override;
  /// Dies; a killing contestant takes the victim's pets; a bullet throws the body, a knife bleeds it.
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;
  void GetHitByBullet(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
                      eng::Transform* hitTransform);
  virtual void PlaySoundDie();
  void ToggleRagdoll(bool active);
  /// The three reach rays from the chest: true when one meets another contestant first.
  bool SomeoneInReach() const;
  /// Kicks what the controller walked into, when it is a loose thing on `kickLayerMask`.
  void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;
  /// For a contestant carried by something other than its controller (a bot's path-finding agent):
  /// kicks the loose things on `kickLayerMask` its capsule now touches, along `walkDirection`.
  void KickWhatItWalksInto(const eng::Vec3& walkDirection);

 protected:
  void Awake() override;
  void Start() override;
  /// The reach test: stabs as soon as someone stands within reach in front.
  void FixedUpdate() override;
  /// Takes the number from the game manager's pool.
  void TakeNumber(bool isPlayer);

 private:
  void WatchPets();
  void DropKnife();

  bool ragdollParkDue_ = true;
  bool ragdollParked_ = false;
};

}  // namespace game
