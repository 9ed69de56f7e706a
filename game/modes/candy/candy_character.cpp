// CandyCharacter: creation, the two poses, death and the revive.
#include "modes/candy/candy_character.h"

#include "characters/blood_controller.h"
#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/routine/wait.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"
#include "flow/prefab_storage.h"
#include "modes/finale/soldier.h"

namespace game {

// Drives the contestant's figure as either an animated character or a rag doll; ToggleRagdoll
// switches both sides together so that one is off while the other runs. Awake finds the rag doll,
// draws the pose values and starts animated, Die hands over to the simulation and Revive takes it
// back. Damage goes through Die first and does nothing more if that fails. ShotByGuard strings the
// begging, the guard's shot and Damage together over time. The parameter hashes are computed once,
// on first use.
int CandyCharacter::VictoryValueHash() {
  static const int h = eng::Animator::StringToHash("VictoryValue");
  return h;
}
int CandyCharacter::LoseValueHash() {
  static const int h = eng::Animator::StringToHash("LoseValue");
  return h;
}
int CandyCharacter::WinHash() {
  static const int h = eng::Animator::StringToHash("Win");
  return h;
}
int CandyCharacter::LoseHash() {
  static const int h = eng::Animator::StringToHash("Lose");
  return h;
}

void CandyCharacter::Awake() {
  SetIsPlayer(true);
  Character::Awake();
  eng::Transform* t = GetTransform();
  if (t->ChildCount() > 0) ragdoll_ = t->GetChild(0)->GetObject()->GetComponent<eng::Ragdoll>();
  if (eng::Ragdoll* r = ragdoll_.Get()) r->drivesAnimator = false;
  if (eng::Animator* a = Animator()) {
    eng::Random& random = eng::Random::Global();
    // The upper bound is exclusive, so a TotalLoseValue of 3 draws 0, 1 or 2 on the line below.
    a->SetInteger(VictoryValueHash(), random.Range(0, TotalVictoryValue));
    a->SetInteger(LoseValueHash(), random.Range(0, TotalLoseValue));
  }
  ToggleRagdoll(false);
  if (LevelManager* level = LevelManager::Instance()) level->SetPlayer(this);
}

void CandyCharacter::Start() {
  Character::Start();
  GameManager* gm = GameManager::Instance();
  SkinChanger* skin = SkinCharacter();
  if (!gm || !skin) return;
  const int number = gm->GetNumber(this, true);
  // A negative number leaves the skin's number as it is.
  if (number >= 0) skin->ChangeNumber(number);
}

std::vector<eng::Rigidbody*> CandyCharacter::Rigidbodies() const {
  const eng::Ragdoll* r = ragdoll_.Get();
  return r ? r->Bodies() : std::vector<eng::Rigidbody*>{};
}

eng::Rigidbody* CandyCharacter::Head() const {
  const eng::Ragdoll* r = ragdoll_.Get();
  return r ? r->Head() : nullptr;
}

void CandyCharacter::Lose() {
  if (eng::Animator* a = Animator()) a->SetTrigger(LoseHash());
}

void CandyCharacter::Victory() {
  Character::Victory();
  if (eng::Animator* a = Animator()) a->SetTrigger(WinHash());
}

bool CandyCharacter::Die() {
  // The base class decides whether this death counts; when it refuses, the pose stays untouched
  // and Damage stops as well.
  if (!Character::Die()) return false;
  ToggleRagdoll(true);
  return true;
}

bool CandyCharacter::Revive() {
  if (!IsDead()) return false;
  SetIsDead(false);
  // Enables the animator again before Rebind is called on it.
  ToggleRagdoll(false);
  if (eng::Animator* a = Animator()) a->Rebind();
  if (LevelManager* level = LevelManager::Instance()) {
    level->Register(this);
    level->SetPlayer(this);
  }
  return true;
}

void CandyCharacter::ToggleRagdoll(bool active) {
  if (eng::Ragdoll* r = ragdoll_.Get()) r->SetSimulated(active);
  if (eng::Animator* a = Animator()) a->SetEnabled(!active);
}

bool CandyCharacter::Damage(eng::Object*, const eng::Vec3& force, const eng::Vec3& position,
                            eng::Transform* hitTransform) {
  // Dying first means the bodies are already simulated when the impulses below reach them. A
  // second hit on a dead character returns here, with no blood and no push.
  if (!Die()) return false;
  PrefabStorage* prefabs = PrefabStorage::Instance();
  eng::Pool* pool = eng::Pool::Current();
  if (prefabs && prefabs->fxBlood && pool) {
    // A force close to zero has no direction to turn into a rotation, so a fixed one stands in.
    // ShotByGuard passes a zero force and takes this branch.
    const eng::Vec3 facing = eng::Length(force) > 1e-4f ? -force : eng::vec3::kBack;
    eng::Object* fx = pool->Spawn(*prefabs->fxBlood, position, eng::LookRotation(facing),
                                  hitTransform ? hitTransform->GetObject() : nullptr);
    if (fx) {
      // Moves the effect onto the origin of the transform it was parented to, so `position` no
      // longer places it.
      fx->GetTransform()->SetLocalPosition(eng::Vec3(0.0f));
      if (auto* blood = fx->GetComponent<BloodController>()) blood->SplashBlood();
    }
  }
  for (eng::Rigidbody* body : Rigidbodies())
    body->AddForceAtPosition(force, position, eng::ForceMode::Impulse);
  return true;
}

eng::Routine CandyCharacter::ShotByGuard(eng::Ref<CandyCharacter> character, eng::Ref<Soldier> guard,
                                         float aimSeconds, float shotToHitSeconds, float headImpulse) {
  // Both references are looked up again after each wait, because either object may be destroyed
  // while the routine sleeps; the remaining steps then go on without it.
  if (CandyCharacter* p = character.Get()) {
    p->GetTransform()->SetEulerAngles({0, 180, 0});
    p->Lose();
  }
  if (Soldier* s = guard.Get()) {
    if (eng::Animator* a = s->GetAnimator()) a->SetBool(Soldier::PrepareToAttackHash(), true);
  }
  co_await eng::WaitSeconds(aimSeconds);
  if (Soldier* s = guard.Get()) s->Shoot();
  co_await eng::WaitSeconds(shotToHitSeconds);
  if (CandyCharacter* p = character.Get()) {
    eng::Rigidbody* head = p->Head();
    // Without a head body the hit is placed at the character's own position.
    const eng::Vec3 at = head ? head->Position() : p->GetTransform()->Position();
    p->Damage(guard ? guard->GetObject() : nullptr, eng::Vec3(0.0f), at,
              head ? head->GetTransform() : nullptr);
    // Comes after Damage, which switches the simulation on. Damage was given a zero force, so this
    // impulse is the only push of the shot.
    if (head) head->AddForce(eng::vec3::kForward * headImpulse, eng::ForceMode::Impulse);
  }
}

}  // namespace game
