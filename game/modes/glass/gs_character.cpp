// GSCharacter: the run to the start, jumps and pushes, landing, falling, the finish and the dance.
#include "modes/glass/gs_character.h"

#include <cmath>

#include "characters/pet.h"
#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/particle_system.h"
#include "eng/routine/delayed_call.h"
#include "eng/routine/wait.h"
#include "eng/tween/transform_tweens.h"
#include "modes/glass/glass.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/weakened_glass.h"

namespace game {
namespace {

// Moves a contestant along the bridge with tweens and hands it to the physics when it falls. Jump,
// GetPushed and JumpToFinish raise the row counter and call Leap, whose callback leads to
// standing, the finish or Die. Because the counter goes up at take-off, it is one past the target
// row both in flight and after landing. Callbacks hold a handle and test it, as the contestant may
// be gone by then.
constexpr float kRunToStartSeconds = 0.6f;
// The turn runs from 0.5 s to 0.8 s while the run ends at 0.6 s, so the first jump starts 0.8 s
// after the call.
constexpr float kTurnDelay = 0.5f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kFinishDelay = 0.3f;
constexpr float kPushFallImpulse = 5.0f;

// Ignores the height difference, so the figure stays upright. Points that nearly coincide on the
// flat give identity, since a zero vector cannot be normalized.
eng::Quat FacingFlat(const eng::Vec3& from, const eng::Vec3& to) {
  eng::Vec3 d = to - from;
  d.y = 0.0f;
  if (glm::length(d) < 1e-4f) return eng::kIdentity;
  return eng::LookRotation(glm::normalize(d));
}

}  // namespace

// [SECTION] Creation
void GSCharacter::Awake() {
  Character::Awake();
  if (!rigidbody) rigidbody = GetObject()->GetComponent<eng::Rigidbody>();
  if (GlassSteppingManager* level = GlassSteppingManager::Instance()) glassBridge_ = level->GetGlassBridge();
  WatchPets();
}

void GSCharacter::WatchPets() {
  SkinChanger* skin = SkinCharacter();
  // The flag keeps a second call from adding the handler twice. Without a skin it stays false, so
  // a later call can still add it.
  if (!skin || petsWatched_) return;
  petsWatched_ = true;
  skin->OnNewPetSpawned.Add(this, [this](SkinChanger*, game::Pet* pet) {
    if (!pet) return;
    // The pet is without an owner from here until FinishDance registers the contestant again.
    pet->RemoveOwner();
    if (GlassBridge* bridge = glassBridge_.Get())
      pet->GetTransform()->SetPosition(bridge->GetRandomEndPosition());
  });
}

void GSCharacter::Start() {
  Character::Start();
  // Tweens write the position, so gravity must not act on the body until Die releases it.
  if (eng::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(true);
  if (GlassBridge* bridge = glassBridge_.Get(); bridge && bridge->StartPosition()) {
    eng::Transform* t = GetTransform();
    t->SetRotation(FacingFlat(t->Position(), bridge->StartPosition()->Position()));
  }
}

void GSCharacter::OnDestroy() {
  eng::KillTweensOf(GetTransform());
  Character::OnDestroy();
}

GlassBridge* GSCharacter::GetGlassBridge() const {
  return glassBridge_.Get();
}

Glass* GSCharacter::TargetGlass() const {
  return targetGlass_.Get();
}

game::Pet* GSCharacter::Pet() const {
  SkinChanger* skin = SkinCharacter();
  return skin ? skin->GetPet() : nullptr;
}

// [SECTION] Animation and sound
void GSCharacter::SetAnimBool(const char* name, bool value) {
  if (eng::Animator* a = Animator()) a->SetBool(eng::Animator::StringToHash(name), value);
}
void GSCharacter::SetAnimTrigger(const char* name) {
  if (eng::Animator* a = Animator()) a->SetTrigger(eng::Animator::StringToHash(name));
}
void GSCharacter::SetAnimInt(const char* name, int value) {
  if (eng::Animator* a = Animator()) a->SetInteger(eng::Animator::StringToHash(name), value);
}

void GSCharacter::PlayOther(SoundManager::Other sound, eng::AudioSource* source) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(sound, source ? source : AudioSource());
}

void GSCharacter::PlayLandFX() {
  if (eng::ParticleSystem* fx = JumpLandFX.Get()) fx->Play();
}

// [SECTION] Jumping
bool GSCharacter::Jump(bool isLeft) {
  GlassBridge* bridge = glassBridge_.Get();
  if (!isMovedToPosition_) {
    // Set before the run, so the Jump at the end of the turn takes the path below; isJumping_
    // turns away calls made in between.
    isMovedToPosition_ = true;
    isJumping_ = true;
    SetAnimBool("IsRunning", true);
    eng::Transform* t = GetTransform();
    eng::Transform* start = bridge ? bridge->StartPosition() : nullptr;
    const eng::Vec3 spot = start ? start->Position() : t->Position();
    const eng::Quat facing = start ? start->Rotation() : t->Rotation();
    t->SetRotation(FacingFlat(t->Position(), spot));
    eng::Ref<GSCharacter> self(this);
    eng::TweenMove(t, spot, kRunToStartSeconds).SetEase(eng::Ease::Linear).OnComplete([self] {
      if (self) self->SetAnimBool("IsRunning", false);
    });
    eng::TweenRotate(t, facing, kTurnSeconds)
        .SetDelay(kTurnDelay)
        .SetEase(eng::Ease::InOutSine)
        .OnComplete([self, isLeft] {
          if (!self || self->IsDead()) return;
          // Cleared first, or the Jump on the next line would be refused.
          self->isJumping_ = false;
          self->Jump(isLeft);
          self->SetAnimBool("IsRunning", false);
        });
    return false;
  }
  if (isJumping_ || IsDead() || !bridge) return false;
  Glass* target = bridge->GetGlass(nextGlassIndex_, isLeft);
  if (!target) return false;
  targetGlass_ = target;
  isCurrentLeft_ = isLeft;
  isJumping_ = true;
  SetAnimBool("IsJumping", true);
  PlayOther(SoundManager::Other::Jump);
  ++nextGlassIndex_;
  auto* weak = dynamic_cast<WeakenedGlass*>(target);
  // Read at take-off because the panel may break during the flight. One that was whole at take-off
  // still gets the landing effect before the fall.
  const bool brokenAtTakeOff = weak && weak->IsBroken();
  eng::Ref<GSCharacter> self(this);
  // With the default duration of 1 s the fall comes at about 0.33 s, just after the 0.3 s rise;
  // Die then stops the leap.
  if (brokenAtTakeOff) {
    // Nothing to land on: it drops out of the air a third of the way over.
    eng::Invoke(
        this,
        [self] {
          if (self) self->Die();
        },
        jumpDuration / 3.0f);
  }
  Leap(target->Center()->Position(), jumpHeight, jumpDuration, jumpUpDuration, jumpDownDuration,
       [self, brokenAtTakeOff] {
         if (self) self->OnJumpLanded(brokenAtTakeOff);
       });
  return true;
}

void GSCharacter::Leap(const eng::Vec3& target, float height, float total, float up, float down,
                       std::function<void()> done) {
  eng::Transform* t = GetTransform();
  // An older move or turn would pull against the tweens started below.
  eng::KillTweensOf(t);
  const float y0 = t->Position().y;
  leaping_ = true;
  eng::TweenMoveY(t, y0 + height, up).SetEase(eng::Ease::OutCubic);
  eng::TweenMoveZ(t, target.z, total).SetEase(eng::Ease::OutSine);
  // With the defaults the body rises until 0.3 s, stays up, and drops from 0.7 s to 1 s. It
  // returns to the height it left, not to the target's. A drop longer than the whole leap starts
  // at once.
  eng::TweenMoveY(t, y0, down).SetDelay(std::max(0.0f, total - down)).SetEase(eng::Ease::InSine);
  eng::Ref<GSCharacter> self(this);
  eng::TweenMoveX(t, target.x, total).SetEase(eng::Ease::InSine).OnComplete([self, done = std::move(done)] {
    if (!self) return;
    self->leaping_ = false;
    // A leap cut short by death must not count as a landing.
    if (!self->IsDead() && done) done();
  });
}

void GSCharacter::OnJumpLanded(bool wasBrokenAtTakeOff) {
  SetAnimBool("IsJumping", false);
  GlassBridge* bridge = glassBridge_.Get();
  Glass* target = targetGlass_.Get();
  // A missing panel or a weakened one, broken or whole, ends in a fall.
  if (!target || dynamic_cast<WeakenedGlass*>(target)) {
    if (!wasBrokenAtTakeOff) PlayLandFX();
    // The body drops onto the panel and its contact shatters it.
    Die();
    return;
  }
  // With 5 rows, landing on row 4 leaves the counter at 5, which marks the last row. isJumping_
  // stays set on this path, so Jump is refused and CheckPushAhead passes it over until the finish
  // leap.
  if (bridge && nextGlassIndex_ >= bridge->GlassCount()) {
    PlayLandFX();
    target->OnLanding();
    StartJumpToFinish();
    return;
  }
  target->OnLanding();
  PlayLandFX();
  isJumping_ = false;
}

void GSCharacter::GetPushed(GSCharacter* pusher) {
  GlassBridge* bridge = glassBridge_.Get();
  if (!bridge || IsDead()) return;
  const bool side = nextGlassIndex_ == 0 ? eng::Random::Global().Range(0, 2) == 1 : isCurrentLeft_;
  PlayOther(SoundManager::Other::Push, pusher ? pusher->AudioSource() : nullptr);
  Glass* target = bridge->GetGlass(nextGlassIndex_, side);
  // State changes only after this check, so with no panel ahead the contestant keeps its row.
  if (!target) return;
  // Needed if it is pushed before its own run: Die would otherwise start that run instead of the
  // fall.
  isMovedToPosition_ = true;
  isJumping_ = true;
  isBeingPushed_ = true;
  targetGlass_ = target;
  isCurrentLeft_ = side;
  SetAnimTrigger("GetPushed");
  ++nextGlassIndex_;
  eng::Ref<GSCharacter> self(this);
  Leap(target->Center()->Position(), pushHeight, pushDuration, pushUpDuration, pushDownDuration, [self] {
    if (self) self->OnPushLanded();
  });
}

void GSCharacter::OnPushLanded() {
  isBeingPushed_ = false;
  SetAnimTrigger("StandUp");
  Glass* target = targetGlass_.Get();
  if (target && !dynamic_cast<WeakenedGlass*>(target)) {
    target->OnLanding();
    GlassBridge* bridge = glassBridge_.Get();
    const bool last = bridge && nextGlassIndex_ >= bridge->GlassCount();
    eng::Ref<GSCharacter> self(this);
    // isJumping_ stays set for another 0.3 s, so it can neither jump nor be pushed on while
    // getting up.
    eng::Invoke(
        this,
        [self, last] {
          if (!self || self->IsDead()) return;
          if (last) {
            self->StartJumpToFinish();
          } else {
            self->isJumping_ = false;
          }
        },
        kFinishDelay);
    return;
  }
  // The impulse comes after Die because a kinematic body does not react to forces, and only if Die
  // was not refused.
  if (Die()) {
    if (eng::Rigidbody* body = rigidbody.Get())
      body->AddForce(eng::vec3::kDown * kPushFallImpulse, eng::ForceMode::Impulse);
  }
}

// Runs on each frame of a leap and pushes at most one contestant per call, the first in the list
// within reach. One standing 1.0 ahead and 0.5 to the side is pushed; one 1.3 ahead is not. The
// push sets isJumping_ on it, so the next frame skips it, and its own leap can push another in
// turn.
void GSCharacter::CheckPushAhead() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  const eng::Vec3 me = GetTransform()->Position();
  for (Character* c : level->Characters()) {
    auto* other = dynamic_cast<GSCharacter*>(c);
    if (!other || other == this || other->IsDead() || other->IsJumping() || !other->isMovedToPosition_)
      continue;
    const eng::Vec3 p = other->GetTransform()->Position();
    const float dz = p.z - me.z;
    if (dz > 0.0f && dz < kPushReachZ && std::abs(p.x - me.x) < kPushReachX && std::abs(p.y - me.y) < 1.5f) {
      other->GetPushed(this);
      return;
    }
  }
}

// [SECTION] The finish
void GSCharacter::StartJumpToFinish() {
  eng::StartRoutine(this, JumpToFinish());
}

eng::Routine GSCharacter::JumpToFinish() {
  co_await eng::WaitSeconds(kFinishDelay);
  // It can still die during the pause, as isFinished_ is set only below; from then on Die refuses.
  if (IsDead()) co_return;
  isFinished_ = true;
  isJumping_ = true;
  SetAnimBool("IsJumping", true);
  ++nextGlassIndex_;
  GlassBridge* bridge = glassBridge_.Get();
  eng::Transform* end = bridge ? bridge->EndPosition() : nullptr;
  const eng::Vec3 target = end ? end->Position() : GetTransform()->Position() + eng::vec3::kForward * 6.0f;
  eng::Ref<GSCharacter> self(this);
  Leap(target, jumpHeight, jumpDuration, jumpUpDuration, jumpDownDuration, [self] {
    if (!self) return;
    self->SetAnimBool("IsJumping", false);
    self->PlayLandFX();
    self->Victory();
  });
}

void GSCharacter::Victory() {
  isFinished_ = true;
  GlassBridge* bridge = glassBridge_.Get();
  eng::Transform* t = GetTransform();
  const eng::Vec3 spot = bridge ? bridge->GetRandomEndPosition() : t->Position();
  SetAnimBool("IsRunning", true);
  // Keeps the pace constant: 20 units at speed 10 take 2 s. The floor of 0.1 avoids dividing by a
  // zero speed.
  const float seconds = glm::length(spot - t->Position()) / std::max(0.1f, speed);
  eng::TweenRotate(t, FacingFlat(t->Position(), spot), 0.5f).SetDelay(kFinishDelay);
  eng::Ref<GSCharacter> self(this);
  eng::TweenMove(t, spot, seconds).SetDelay(kFinishDelay).SetEase(eng::Ease::Linear).OnComplete([self] {
    if (self) self->FinishDance();
  });
}

void GSCharacter::FinishDance() {
  SetAnimBool("IsRunning", false);
  eng::TweenRotate(GetTransform(), eng::Vec3{0.0f, 180.0f, 0.0f}, 0.5f);
  Character::Victory();
  SetAnimInt("RandomVictoryValue", eng::Random::Global().Range(0, TotalVictoryValue));
  SetAnimTrigger("Win");
  // A repeated dance plays the animation again but does not raise the event or register the pet's
  // owner twice.
  if (danced_) return;
  danced_ = true;
  OnCharacterVictoryDance.Invoke(this);
  if (game::Pet* pet = Pet()) pet->RegisterOwner(this, PetOffset(), PetMaxDistance());
}

// [SECTION] Death and revival
bool GSCharacter::Die() {
  // The run started here goes on to a jump onto row 0 on the left side, so a contestant still
  // waiting enters the bridge instead of dying.
  if (!isMovedToPosition_) {
    Jump(true);
    return false;
  }
  // The finished are turned away before Character::Die runs, so the base state is not touched for
  // them.
  if (isFinished_ || !Character::Die()) return false;
  SetAnimTrigger("Fall");
  // The tweens must end before the body is released, or they would go on writing the position
  // against the physics. leaping_ is cleared here rather than left to Leap's callback, which stops
  // the push checks.
  eng::KillTweensOf(GetTransform());
  leaping_ = false;
  if (eng::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(false);
  SetAnimBool("IsDead", true);
  PlayOther(SoundManager::Other::Player_Fall);
  if (!IsPlayer()) eng::Destroy(GetObject(), kFallenBotLifetime);
  return true;
}

void GSCharacter::Revive() {
  SetIsDead(false);
  SetAnimBool("IsDead", false);
  // Undoes the tumbling that Update applied to the model while dead.
  if (GetTransform()->ChildCount() > 0) GetTransform()->GetChild(0)->SetLocalRotation(eng::kIdentity);
  isJumping_ = false;
  isBeingPushed_ = false;
  leaping_ = false;
  // Takes back the count made at take-off, so the next jump tries the lost row again: 5 becomes 4,
  // and 0 stays 0.
  nextGlassIndex_ = std::max(nextGlassIndex_ - 1, 0);
  if (eng::Rigidbody* body = rigidbody.Get()) {
    body->SetIsKinematic(true);
  }
  // Naming the base class skips GSCharacter::Awake, so the bridge handle and the pet handler stay
  // as they are.
  Character::Awake();
}

void GSCharacter::Update() {
  if (leaping_) CheckPushAhead();
  if (!IsDead()) return;
  eng::Transform* t = GetTransform();
  // The figure tumbles; the body underneath is left to the physics.
  if (t->ChildCount() > 0) {
    eng::Transform* model = t->GetChild(0);
    // Multiplying on the right turns the model about its own X axis, and the delta time keeps the
    // rate independent of the frame rate.
    model->SetLocalRotation(model->LocalRotation() *
                            eng::Euler(RotationSpeed() * eng::Time::DeltaTime(), 0.0f, 0.0f));
  }
  // A fallen player waits far below for a revive without falling for ever.
  if (eng::Rigidbody* body = rigidbody.Get(); body && !body->IsKinematic() && t->Position().y < -40.0f)
    body->SetIsKinematic(true);
}

}  // namespace game
