// RLGLCharacter: a red-light contestant — runs towards the finish line, freezes, gets pushed or stabbed,
// falls and stands up, is shot or killed at time-out and becomes a rag doll.
#pragma once

#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/i_damagable.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/templates.h"
#include "eng/physics/physics_listener.h"
#include "eng/routine/delayed_call.h"
#include "eng/routine/routine.h"
#include "eng/tween/tween.h"
#include "modes/redlight/death_cause.h"

namespace eng {
class CharacterController;
class Collider;
class Ragdoll;
class Rigidbody;
}  // namespace eng

namespace game {

class IPushableBox;

/// The contestant's root object carries this component (a subclass), an upright CharacterController,
/// a SkinChanger and an AudioSource, on layer 7. Its first child `model` holds the Animator, the
/// bones, the meshes and the rag doll, which follows the animation while the contestant lives; on
/// death the model is detached as the corpse (on the corpse layer, which the living walk through) and
/// the root is removed.
///
/// Posture: standing → falling (`IsBeingPushed`, 0.4 s) → lying → standing up (0.5 s) → standing;
/// the controller is off from the fall until the stand-up ends. The first second of life is
/// invincible. Safe (beyond the finish line) is a one-way switch per game.
class RLGLCharacter : public Character, public IDamagable, public eng::PhysicsListener {
 public:
  RLGLCharacter();
  std::string TypeName() const override { return "RLGLCharacter"; }

  // [SECTION] Constants
  static constexpr int TotalStopMotionPose = 10;
  static constexpr float SlipClipTime = 0.4f;
  static constexpr float PushFallClipTime = 0.4f;
  static constexpr float PushClipTime = 0.4f;
  static constexpr float StandUpClipTime = 0.5f;
  /// Seconds of invincibility after creation.
  static constexpr float kInvincibleSeconds = 1.0f;
  /// Height contestants are put at on creation.
  static constexpr float kSpawnHeight = 0.1f;
  /// Layer of the rag-doll parts of a corpse: they neither block the living nor count as contestants.
  static constexpr int kCorpseLayer = 11;
  /// Layers whose loose bodies a contestant kicks aside.
  static constexpr int kLooseObjectLayer = 3;

  // [SECTION] Authored references
  /// Shown over the leading contestant.
  eng::Ref<eng::Object> crown;
  eng::Ref<eng::CharacterController> controller;
  /// The animated model (the root's first child when unset); it becomes the corpse.
  eng::Ref<eng::Object> model;
  /// The rag doll on the model (found there when unset).
  eng::Ref<eng::Ragdoll> ragdoll;
  /// The chest bone; the doll aims at it.
  eng::Ref<eng::Transform> bodyBone;
  /// The hidden knife in the hand; marks where a taken knife is held.
  eng::Ref<eng::Rigidbody> knife;
  /// Builds the knife a contestant takes (null: the hidden knife itself is shown).
  const eng::Template* knifeTemplate = nullptr;
  /// Base run speed, units/s (> 0).
  float speed = 6.0f;

  // [SECTION] State
  bool IsSafe() const { return isSafe; }
  /// Raises OnSafeStateChanged when the value changes; mirrors "IsSafe" in the animator.
  void SetIsSafe(bool safe);
  bool IsInvincible() const { return isInvincible; }
  void SetIsInvincible(bool invincible) { isInvincible = invincible; }
  /// The rag doll's bodies (empty without a rag doll).
  std::vector<eng::Rigidbody*> Rigidbodies() const;
  eng::Transform* BodyBone() const;
  bool IsBeingPushed() const { return isBeingPushed_; }
  void SetIsBeingPushed(bool pushed) { isBeingPushed_ = pushed; }
  bool IsStandingUp() const { return isStandingUp_; }
  bool IsPushing() const { return isPushing_; }
  bool IsLyingDown() const { return isLyingDown_; }
  bool IsAttacking() const { return isAttacking_; }
  bool IsHoldingKnife() const { return isHoldingKnife_; }
  bool CanKnifeBreak() const { return canKnifeBreak_; }
  /// The knife held (null when none).
  eng::Rigidbody* Knife() const;
  /// The last obstacle touched (null when none).
  eng::Collider* wallAhead() const;
  /// What killed it (None while alive or when nothing told).
  DeathCause GetDeathCause() const { return deathCause_; }
  /// `Die`, known to be of `cause` already while the death is being told to others.
  bool DieOf(DeathCause cause);
  /// Raised with the contestant and the new value when `IsSafe` changes.
  eng::Event<RLGLCharacter*, bool> OnSafeStateChanged;

  // [SECTION] Virtual operations
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;
  /// Running, falling, standing up or pushing.
  virtual bool IsInMotion() const;
  virtual float Speed() const { return speed; }
  virtual void SetSpeed(float value) { speed = value; }
  /// Not falling, standing up or lying.
  virtual bool CanMove() const;
  virtual bool IsTryingToStandUp() const { return false; }
  /// "WallAhead": whether the facing ray from the chest meets the last obstacle touched.
  virtual void UpdateFacingWall();

  // [SECTION] Operations
  /// Off: animation on, the rag doll following it. On: animation off, the rag doll simulated.
  void ToggleRagdoll(bool active);
  /// Seconds after death until a corpse's rag doll leaves the physics world for good (it lies where it
  /// fell, no longer in the way).
  static constexpr float kCorpseSettleSeconds = 2.5f;
  /// A corpse whose limbs are all at rest from this long after death on holds its pose (stops being
  /// simulated but stays in the way), and so does every corpse once its fall has been simulated this long.
  static constexpr float kCorpseRestCheckSeconds = 0.5f;
  static constexpr float kCorpseFallSeconds = 1.0f;
  /// Whether the rag doll's bodies are out of the physics world (while alive, and once settled).
  bool RagdollParked() const { return ragdollParked_; }
  /// Falls on a puddle; false while falling, standing up or invincible.
  bool Slip();
  /// Gets up from lying (0.5 s; the controller comes back at the end).
  void StandUp();
  /// "BoxAhead": whether the crate touched last is just ahead.
  void UpdatePushingBox();
  /// Knocks `other` down (it must not be falling already); this one counts as pushing for 0.4 s.
  void Push(RLGLCharacter* other);
  /// Falls after a push by `pusher`; false while falling, standing up or invincible.
  bool GetPushed(RLGLCharacter* pusher);
  /// Stabs `victim` with the held knife (0.2 s in), the stab lasting 0.4 s.
  void Attack(RLGLCharacter* victim);
  /// Takes a knife; false when one is held already. A breakable knife is used once.
  bool TakeKnife(bool canBreak);
  void ActivateCrown(bool active);
  /// The bullet's push and blood on a body part.
  void GetHitByBullet(eng::Object* attacker, const eng::Vec3& position, eng::Transform* hitTransform);

  /// Common per-frame part: crates, walls, standing up, the finish line.
  void OnUpdate() override;
  /// Refused while safe or invincible; otherwise the corpse falls as a rag doll and the contestant
  /// object is removed at the end of the frame.
  bool Die() override;

  void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;

 protected:
  void Awake() override;
  void Start() override;
  /// While the contestant cannot move, settles it onto the ground below.
  void FixedUpdate() override;

  /// The "Run" flag (the animator's when there is one).
  bool RunFlag() const;
  void SetRun(bool run);
  void SetAnimatorInt(int id, int value);
  void SetAnimatorBool(int id, bool value);
  void SetAnimatorTrigger(int id);
  /// The knife held, detached and dropped as a loose body.
  void DropKnife();
  /// Falls over `seconds` (controller off), then lies.
  void Fall(float seconds);
  /// Turns over `seconds` to face `rotation` (replacing a turn under way).
  void TurnTo(const eng::Quat& rotation, float seconds);
  /// The level's finish line, +infinity without an RLGL level.
  static float FinishLineZ();

  /// The number from the game manager's pool, printed on the figure.
  void TakeNumber(bool isPlayer);

  bool isSafe = false;
  bool isInvincible = false;

 private:
  eng::Routine AttackRoutine(eng::Ref<RLGLCharacter> victim);
  /// Takes the rag doll's bodies, colliders and joints out of the physics world (or puts them back).
  /// The joints keep the rest-pose frames they were first built with.
  void ParkRagdoll(bool parked);
  void ParkRagdollOnceBuilt();

  eng::Ref<eng::Component> pushingBox_;
  IPushableBox* pushingBoxInterface_ = nullptr;
  eng::Ref<eng::Collider> wallAhead_;
  eng::Ref<eng::Rigidbody> heldKnife_;
  eng::DelayedCallHandle pushedCall_;
  eng::DelayedCallHandle standUpCall_;
  eng::DelayedCallHandle pushingCall_;
  eng::Tween getPushedRotationCall_;
  bool run_ = false;
  bool isBeingPushed_ = false;
  bool isStandingUp_ = false;
  bool isPushing_ = false;
  bool isLyingDown_ = false;
  bool isAttacking_ = false;
  bool isHoldingKnife_ = false;
  bool canKnifeBreak_ = false;
  bool ragdollParked_ = false;
  DeathCause deathCause_ = DeathCause::None;
  bool ragdollParkDue_ = true;
};

/// Hashed animator parameter names of the red-light contestants.
struct RLGLAnim {
  static int Run();
  static int RandomValue();
  static int IsSafe();
  static int Push();
  static int GetPushed();
  static int Slip();
  static int StandUp();
  static int BoxAhead();
  static int WallAhead();
  static int Attack();
  static int RandomVictoryValue();
  static int IsVictory();
  static int RunValue();
  static int IdleValue();
};

}  // namespace game
