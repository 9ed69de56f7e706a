// RLGLCharacter: posture, pushes and stabs, knife, finish line, damage, death and the rag doll.
#include "modes/redlight/rlgl_character.h"

#include <cmath>
#include <limits>

#include "characters/blood_controller.h"
#include "characters/hit_effects.h"
#include "characters/loose_object_kick.h"
#include "characters/ragdoll_world.h"
#include "characters/skin_changer.h"
#include "data/game_layers.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/collider.h"
#include "eng/physics/joint.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/particle_system.h"
#include "eng/routine/wait.h"
#include "eng/tween/transform_tweens.h"
#include "flow/game_manager.h"
#include "flow/prefab_storage.h"
#include "flow/sound_manager.h"
#include "modes/object_switches.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_obstacle_hooks.h"

namespace game {
namespace {

int Hash(const char* name) {
  return eng::Animator::StringToHash(name);
}

}  // namespace

// [SECTION] Animator parameters
int RLGLAnim::Run() {
  // The static is set on the first call, so the name is hashed once and later calls return the
  // stored id. The accessors below work the same way.
  static const int h = Hash("Run");
  return h;
}
int RLGLAnim::RandomValue() {
  static const int h = Hash("RandomValue");
  return h;
}
int RLGLAnim::IsSafe() {
  static const int h = Hash("IsSafe");
  return h;
}
int RLGLAnim::Push() {
  static const int h = Hash("Push");
  return h;
}
int RLGLAnim::GetPushed() {
  static const int h = Hash("GetPushed");
  return h;
}
int RLGLAnim::Slip() {
  static const int h = Hash("Slip");
  return h;
}
int RLGLAnim::StandUp() {
  static const int h = Hash("StandUp");
  return h;
}
int RLGLAnim::BoxAhead() {
  static const int h = Hash("BoxAhead");
  return h;
}
int RLGLAnim::WallAhead() {
  static const int h = Hash("WallAhead");
  return h;
}
int RLGLAnim::Attack() {
  static const int h = Hash("Attack");
  return h;
}
int RLGLAnim::RandomVictoryValue() {
  static const int h = Hash("RandomVictoryValue");
  return h;
}
int RLGLAnim::IsVictory() {
  static const int h = Hash("IsVictory");
  return h;
}
int RLGLAnim::RunValue() {
  static const int h = Hash("RunValue");
  return h;
}
int RLGLAnim::IdleValue() {
  static const int h = Hash("IdleValue");
  return h;
}

RLGLCharacter::RLGLCharacter() {
  SetCallbacks(kFixedUpdate);
}

// [SECTION] Creation
void RLGLCharacter::Awake() {
  // References set beforehand are kept and only empty ones are looked up. The order matters: the
  // rag doll is searched for on the model, so the model must be resolved first, and ToggleRagdoll
  // needs the rag doll.
  Character::Awake();
  if (!controller) controller = GetObject()->GetComponent<eng::CharacterController>();
  if (!model && GetTransform()->ChildCount() > 0) model = GetTransform()->GetChild(0)->GetObject();
  if (!ragdoll && model) ragdoll = model->GetComponent<eng::Ragdoll>();
  ToggleRagdoll(false);
  if (controller) controller->SetEnableOverlapRecovery(false);
  eng::Transform* t = GetTransform();
  const eng::Vec3 p = t->Position();
  // Only the height is replaced; x and z stay where the contestant was placed.
  t->SetPosition({p.x, kSpawnHeight, p.z});
  isInvincible = true;
  // The delayed call can come due after the contestant is gone, so it holds a handle and tests it
  // instead of using `this`. The other delayed calls here do the same.
  eng::Ref<RLGLCharacter> self(this);
  eng::Invoke(
      this,
      [self] {
        if (self) self->isInvincible = false;
      },
      kInvincibleSeconds);
}

void RLGLCharacter::Start() {
  Character::Start();
  // First try; if the rag doll has not started yet, OnUpdate repeats it each frame until the due
  // flag is cleared.
  ParkRagdollOnceBuilt();
}

void RLGLCharacter::ParkRagdollOnceBuilt() {
  // A living contestant's rag doll would only follow the animation; keeping it out of the physics
  // world spares the crowd hundreds of kinematic bodies. Its joints must first be built once, in the
  // rest pose, which the rag doll does when it starts.
  if (!ragdollParkDue_) return;
  eng::Ragdoll* r = ragdoll.Get();
  if (!r) {
    ragdollParkDue_ = false;
    return;
  }
  // The due flag stays set here, so the next frame tries again.
  if (!r->Started() || IsDead()) return;
  ragdollParkDue_ = false;
  ParkRagdoll(true);
}

void RLGLCharacter::ParkRagdoll(bool parked) {
  eng::Ragdoll* r = ragdoll.Get();
  // Repeated calls with the same state do nothing, which lets Die ask for unparking whether or not
  // the parking ever took place.
  if (!r || ragdollParked_ == parked) return;
  ragdollParked_ = parked;
  SetRagdollInPhysicsWorld(*r, !parked);
}

void RLGLCharacter::TakeNumber(bool isPlayer) {
  GameManager* gm = GameManager::Instance();
  SkinChanger* skin = SkinCharacter();
  if (!gm || !skin) return;
  const int number = gm->GetNumber(this, isPlayer);
  // A negative number leaves the figure's number as it is.
  if (number >= 0) skin->ChangeNumber(number);
}

// [SECTION] State
void RLGLCharacter::SetIsSafe(bool safe) {
  // OnUpdate calls this every frame beyond the finish line, so the old value is compared first:
  // the animator is written each time, but listeners hear only of a real change. They run after
  // the field is set and therefore read the new value.
  const bool changed = isSafe != safe;
  isSafe = safe;
  SetAnimatorBool(RLGLAnim::IsSafe(), safe);
  if (changed) OnSafeStateChanged.Invoke(this, safe);
}

std::vector<eng::Rigidbody*> RLGLCharacter::Rigidbodies() const {
  eng::Ragdoll* r = ragdoll.Get();
  return r ? r->Bodies() : std::vector<eng::Rigidbody*>{};
}

eng::Transform* RLGLCharacter::BodyBone() const {
  return bodyBone ? bodyBone.Get() : GetTransform();
}

eng::Rigidbody* RLGLCharacter::Knife() const {
  return heldKnife_.Get();
}

eng::Collider* RLGLCharacter::wallAhead() const {
  return wallAhead_.Get();
}

bool RLGLCharacter::IsInMotion() const {
  // Lying is left out on purpose of the list: once the fall has ended, a contestant on the ground
  // counts as still until it starts to stand up.
  return RunFlag() || isBeingPushed_ || isStandingUp_ || isPushing_;
}

bool RLGLCharacter::CanMove() const {
  return !isBeingPushed_ && !isStandingUp_ && !isLyingDown_;
}

bool RLGLCharacter::RunFlag() const {
  eng::Animator* a = Animator();
  // The animator's flag wins; `run_` is the fallback for a contestant without one, which is why
  // SetRun writes both.
  return a ? a->GetBool(RLGLAnim::Run()) : run_;
}

void RLGLCharacter::SetRun(bool run) {
  run_ = run;
  SetAnimatorBool(RLGLAnim::Run(), run);
}

void RLGLCharacter::SetAnimatorInt(int id, int value) {
  if (eng::Animator* a = Animator()) a->SetInteger(id, value);
}
void RLGLCharacter::SetAnimatorBool(int id, bool value) {
  if (eng::Animator* a = Animator()) a->SetBool(id, value);
}
void RLGLCharacter::SetAnimatorTrigger(int id) {
  if (eng::Animator* a = Animator()) a->SetTrigger(id);
}

float RLGLCharacter::FinishLineZ() {
  RLGLManager* level = RLGLManager::Instance();
  // With infinity the test in OnUpdate can't succeed, so without a level nobody becomes safe.
  return level ? level->FinishLineZ() : std::numeric_limits<float>::infinity();
}

// [SECTION] Per frame
void RLGLCharacter::OnUpdate() {
  ParkRagdollOnceBuilt();
  UpdatePushingBox();
  UpdateFacingWall();
  // The base class answers false to IsTryingToStandUp, so a subclass decides when to get up;
  // RLGLBot does so while its `movingTime` is above 0.
  if (isLyingDown_ && IsTryingToStandUp()) StandUp();
  // Passes only true: stepping back over the line doesn't take safety away.
  if (GetTransform()->Position().z > FinishLineZ()) SetIsSafe(true);
}

void RLGLCharacter::UpdatePushingBox() {
  // `pushingBoxInterface_` is a raw pointer into the same component as `pushingBox_`. Testing the
  // handle first keeps the pointer from being used after the crate is destroyed, so the two must
  // always be set together.
  if (!pushingBox_ || isBeingPushed_ || isLyingDown_ || isStandingUp_) {
    SetAnimatorBool(RLGLAnim::BoxAhead(), false);
    return;
  }
  // The probe lies 2 units beyond the capsule's surface: with a radius of 0.5 and a skin of 0.08
  // it is 2.58 units ahead of the centre.
  const float reach = controller ? controller->Radius() + controller->SkinWidth() + 2.0f : 2.0f;
  const eng::Vec3 probe = GetTransform()->Position() + GetTransform()->Forward() * reach;
  SetAnimatorBool(RLGLAnim::BoxAhead(), pushingBoxInterface_->IsTouchingOrInside(probe));
}

void RLGLCharacter::UpdateFacingWall() {
  eng::Collider* wall = wallAhead_.Get();
  if (!wall || isBeingPushed_ || isLyingDown_ || isStandingUp_) {
    SetAnimatorBool(RLGLAnim::WallAhead(), false);
    return;
  }
  // The touched wall stays remembered after contact ends, so the ray decides anew each frame
  // whether the contestant still faces it.
  const bool ahead =
      wall->GetBounds().IntersectRay(BodyBone()->Position(), GetTransform()->Forward()).has_value();
  SetAnimatorBool(RLGLAnim::WallAhead(), ahead);
}

void RLGLCharacter::FixedUpdate() {
  // Runs while falling, lying or standing up, when the controller is switched off and can't keep
  // the body on the ground.
  if (CanMove() || IsDead()) return;
  eng::Transform* t = GetTransform();
  const eng::Vec3 p = t->Position();
  eng::RaycastHit hit;
  // The ray starts 2 units above the root and is 10 long, so it finds ground down to 8 units
  // below, and also ground slightly above the root.
  if (!eng::Physics::Raycast(p + eng::vec3::kUp * 2.0f, eng::vec3::kDown, hit, 10.0f,
                             eng::LayerMask::Bit(eng::layers::kDefault),
                             eng::QueryTriggerInteraction::Ignore)) {
    eng::Log::Error("falls too high");
    return;
  }
  // Gravity times the step is used directly as a distance, so the body sinks at a steady rate
  // without accelerating: 9.81 and a step of 0.02 s give about 0.2 units. MoveTowards stops it 0.1
  // above the ground.
  const float step = eng::Length(eng::Physics::Gravity() * eng::Time::DeltaTime());
  t->SetPosition(eng::MoveTowards(p, hit.point + eng::vec3::kUp * 0.1f, step));
}

// [SECTION] Pushes, falls and stabs
void RLGLCharacter::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
  // The cases are tried in order and the first match ends the handling: crate, obstacle, loose
  // object, then another contestant.
  eng::Collider* collider = hit.collider;
  if (!collider) return;
  eng::Object* other = collider->GetObject();
  if (other->CompareTag("Pushable")) {
    for (const auto& c : other->Components()) {
      if (auto* box = dynamic_cast<IPushableBox*>(c.get())) {
        pushingBox_ = c.get();
        pushingBoxInterface_ = box;
        box->PushForward(GetTransform()->Forward());
        break;
      }
    }
    return;
  }
  if (other->Layer() == layers::kObstacle) {
    wallAhead_ = collider;
    return;
  }
  if (KickLooseObject(hit, eng::LayerMask::Bit(kLooseObjectLayer))) return;
  // The collider hit may sit on a child, while the layer and the contestant component are looked
  // for on the root.
  eng::Object* root = other->GetTransform()->Root()->GetObject();
  if (root->Layer() != layers::kContestant) return;
  // Contacts behind the contestant are ignored, the run going towards +Z: standing at z 10, a
  // touch at 9.8 does nothing and one at 10.3 goes on to a push or stab.
  if (hit.point.z < GetTransform()->Position().z) return;
  auto* victim = root->GetComponent<RLGLCharacter>();
  if (!victim || victim == this || victim->IsDead() || victim->IsSafe()) return;
  if (isHoldingKnife_) {
    Attack(victim);
  } else {
    Push(victim);
  }
}

void RLGLCharacter::Push(RLGLCharacter* other) {
  if (!other || other->IsBeingPushed()) return;
  // Must be read before GetPushed. Pushing someone who already lies there succeeds too, but shows
  // no push animation and plays no sound.
  const bool wasLying = other->IsLyingDown();
  if (other->GetPushed(this)) {
    if (!wasLying) SetAnimatorTrigger(RLGLAnim::Push());
    if (!other->IsLyingDown()) {
      if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(SoundManager::Other::Push, AudioSource());
    }
  }
  isPushing_ = true;
  // Without this, the call left from an earlier push would end the new pushing time too soon.
  pushingCall_.Cancel();
  eng::Ref<RLGLCharacter> self(this);
  pushingCall_ = eng::Invoke(
      this,
      [self] {
        if (self) self->isPushing_ = false;
      },
      PushClipTime);
}

bool RLGLCharacter::GetPushed(RLGLCharacter* pusher) {
  if (isBeingPushed_ || isStandingUp_ || isInvincible) return false;
  SetAnimatorTrigger(RLGLAnim::GetPushed());
  pushedCall_.Cancel();
  if (!isLyingDown_) {
    // The victim turns to the pusher's heading, so it falls away from the push. One already lying
    // keeps its direction.
    if (pusher) TurnTo(eng::LookRotation(pusher->GetTransform()->Forward()), 0.3f);
    if (SoundManager* sound = SoundManager::Instance())
      sound->PlayFxSound(SoundManager::Other::PushFall, AudioSource());
  }
  Fall(PushFallClipTime);
  return true;
}

void RLGLCharacter::Fall(float seconds) {
  // A contestant already lying isn't marked as falling again; it stays down, and only the timer
  // starts over.
  isBeingPushed_ = !isLyingDown_;
  pushedCall_.Cancel();
  // Stays off until the delayed call in StandUp switches it on again.
  if (controller) controller->SetEnabled(false);
  eng::Ref<RLGLCharacter> self(this);
  pushedCall_ = eng::Invoke(
      this,
      [self] {
        if (!self) return;
        self->isBeingPushed_ = false;
        self->isLyingDown_ = true;
      },
      seconds);
}

void RLGLCharacter::TurnTo(const eng::Quat& rotation, float seconds) {
  getPushedRotationCall_.Kill();
  getPushedRotationCall_ = eng::TweenRotate(GetTransform(), rotation, seconds).SetEase(eng::Ease::OutCubic);
}

bool RLGLCharacter::Slip() {
  // Someone lying can slip again, since only falling, standing up and invincibility refuse it.
  if (isBeingPushed_ || isStandingUp_ || isInvincible) return false;
  SetAnimatorTrigger(RLGLAnim::Slip());
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::Other::PuddleFall, AudioSource());
  Fall(SlipClipTime);
  return true;
}

void RLGLCharacter::StandUp() {
  if (!isLyingDown_ || isStandingUp_) return;
  SetAnimatorTrigger(RLGLAnim::StandUp());
  // One flag is raised as the other drops, so CanMove stays false without a gap until the stand-up
  // ends.
  isStandingUp_ = true;
  isLyingDown_ = false;
  standUpCall_.Cancel();
  eng::Ref<RLGLCharacter> self(this);
  standUpCall_ = eng::Invoke(
      this,
      [self] {
        if (!self) return;
        // Die switches the controller off; a stand-up still pending at that moment must not bring
        // it back.
        if (self->controller && !self->IsDead()) self->controller->SetEnabled(true);
        self->isStandingUp_ = false;
      },
      StandUpClipTime);
}

void RLGLCharacter::Attack(RLGLCharacter* victim) {
  if (!victim || !isHoldingKnife_ || isAttacking_) return;
  eng::StartRoutine(this, AttackRoutine(eng::Ref<RLGLCharacter>(victim)));
}

eng::Routine RLGLCharacter::AttackRoutine(eng::Ref<RLGLCharacter> victim) {
  if (!isHoldingKnife_ || isAttacking_) co_return;
  isAttacking_ = true;
  SetAnimatorTrigger(RLGLAnim::Attack());
  // Copied so that both halves of the stab agree, even if the member changes during the wait.
  const bool breaks = canKnifeBreak_;
  // A breakable knife stops counting as held at once, so it can't start a second stab, but its
  // body stays in the hand until DropKnife after the blow.
  if (breaks) isHoldingKnife_ = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::Other::KnifeAttack);
  // Holds the victim in place until the blow lands, and makes it refuse pushes and slips
  // meanwhile.
  if (victim) victim->SetIsBeingPushed(true);
  co_await eng::WaitSeconds(0.2f);
  // The victim may have been destroyed during the wait, so the handle is resolved again.
  if (RLGLCharacter* v = victim.Get()) {
    const eng::Vec3 own = GetTransform()->Position();
    const eng::Vec3 at = v->controller ? v->controller->ClosestPoint(own) : v->GetTransform()->Position();
    const bool hurt = v->Damage(GetObject(), GetTransform()->Forward(), at, v->GetTransform());
    // A victim that shrugged the stab off (safe or invincible) must not stay frozen mid-fall.
    if (!hurt && !v->pushedCall_.IsPending()) v->SetIsBeingPushed(false);
  }
  if (breaks) DropKnife();
  co_await eng::WaitSeconds(0.2f);
  isAttacking_ = false;
}

bool RLGLCharacter::TakeKnife(bool canBreak) {
  if (isHoldingKnife_) return false;
  // Set whether or not a knife body can be produced below; stabbing depends on this flag, while
  // `heldKnife_` is only the visible body.
  isHoldingKnife_ = true;
  eng::Rigidbody* copy = nullptr;
  if (knife) {
    eng::Transform* place = knife->GetTransform();
    if (knifeTemplate) {
      eng::Object* made = eng::Instantiate(*knifeTemplate, place->Position(), place->Rotation(),
                                           place->Parent() ? place->Parent()->GetObject() : nullptr);
      copy = made ? made->GetComponent<eng::Rigidbody>() : nullptr;
    } else {
      copy = knife.Get();
    }
    if (copy) {
      // Kinematic, so physics doesn't pull it out of the hand; DropKnife reverses this.
      copy->SetIsKinematic(true);
      copy->GetObject()->SetActive(true);
    }
  }
  heldKnife_ = copy;
  canKnifeBreak_ = canBreak;
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::Other::KnifePickedPup, AudioSource());
  return true;
}

void RLGLCharacter::DropKnife() {
  eng::Rigidbody* held = heldKnife_.Get();
  if (!held) return;
  held->GetTransform()->SetParent(nullptr, true);
  held->SetIsKinematic(false);
  heldKnife_.Reset();
}

void RLGLCharacter::ActivateCrown(bool active) {
  if (crown) crown->SetActive(active);
}

// [SECTION] Damage and death
bool RLGLCharacter::Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
                           eng::Transform* hitTransform) {
  // Death comes first: it puts the rag doll's bodies back into the physics world and starts
  // simulating them, so that the hit effects below act on live bodies. A refused death leaves no
  // effects.
  if (!DieOf(CauseOf(attacker))) return false;
  if (attacker && attacker->CompareTag("Bullet")) {
    GetHitByBullet(attacker, position, hitTransform);
    return true;
  }
  BloodBurst(position, force, Rigidbodies());
  if (eng::Rigidbody* held = heldKnife_.Get()) held->SetIsKinematic(false);
  return true;
}

void RLGLCharacter::GetHitByBullet(eng::Object* attacker, const eng::Vec3& position,
                                   eng::Transform* hitTransform) {
  BulletHit(attacker, position, hitTransform, Rigidbodies());
}

bool RLGLCharacter::DieOf(DeathCause cause) {
  const DeathCause before = deathCause_;
  // Set before Die so that anything told of the death during that call can read the cause; a
  // refusal restores the earlier one.
  deathCause_ = cause;
  if (Die()) return true;
  deathCause_ = before;
  return false;
}

bool RLGLCharacter::Die() {
  // Tested before the base class is asked, so a refused death leaves its state untouched.
  if (isSafe || isInvincible) return false;
  if (!Character::Die()) return false;
  DropKnife();
  if (controller) controller->SetEnabled(false);
  // Otherwise a parking still due could take the corpse out of the physics world in mid-fall.
  ragdollParkDue_ = false;
  if (eng::Object* corpse = model.Get()) {
    // The model must leave the root before the root is destroyed below, or the corpse would go
    // with it.
    corpse->GetTransform()->SetParent(nullptr, true);
    SetLayerRecursive(*corpse, kCorpseLayer);
  }
  // Comes before the switch to simulation, which needs the bodies in the physics world.
  ParkRagdoll(false);
  ToggleRagdoll(true);
  if (eng::Ragdoll* r = ragdoll.Get()) {
    // The fall is simulated; then the corpse holds its pose, still in the way of shots and bodies, and
    // once it has lain there a while its bodies leave the physics world for good.
    HoldPoseOnceFallen(*r, kCorpseRestCheckSeconds, kCorpseFallSeconds);
    eng::Ref<eng::Ragdoll> corpse(r);
    // Scheduled on the rag doll, not on the contestant, whose object is destroyed below. A corpse
    // at rest can hold its pose from 0.5 s, does so by 1 s at the latest, and its bodies leave at
    // 2.5 s.
    eng::Invoke(
        r,
        [corpse] {
          if (corpse) SetRagdollInPhysicsWorld(*corpse, false);
        },
        kCorpseSettleSeconds);
  }
  ActivateCrown(false);
  eng::Destroy(GetObject());
  return true;
}

void RLGLCharacter::ToggleRagdoll(bool active) {
  if (eng::Ragdoll* r = ragdoll.Get()) r->SetSimulated(active);
  // The animation is switched here whoever else may own the rag doll's switch: a simulated body under
  // a running animator would be dragged back into its pose every frame.
  if (eng::Animator* a = Animator()) a->SetEnabled(!active);
}

}  // namespace game
