// CharacterPaperHit: the throw, the slap, the shot and the dance.
#include "modes/paper/character_paper_hit.h"

#include "characters/blood_controller.h"
#include "characters/ragdoll_controller.h"
#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "flow/prefab_storage.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "modes/paper/paper_blue.h"
#include "modes/paper/paper_red.h"
#include "modes/paper/soldier_paper.h"

namespace game {
namespace {

// The paper-slap throw: above the guard's head, spinning, slowed by the air.
constexpr float kFaceHeight = 1.2f;
// Set on the spawned paper's body for a face throw only; ordinary throws keep the prefab's own
// drag.
constexpr float kFaceDrag = 3.0f;
constexpr float kFaceAngularDrag = 1.4f;
const eng::Vec3 kFaceSpin{-90.0f, 10.0f, 10.0f};

RagdollController* RagdollOf(const eng::Component* c) {
  return c->GetObject()->GetComponentInChildren<RagdollController>(true);
}

}  // namespace

void CharacterPaperHit::Awake() {
  SetIsPlayer(true);
  Character::Awake();
  // Begins with the rag doll off; Damage turns it on.
  ToggleRagdoll(false);
}

void CharacterPaperHit::Start() {
  Character::Start();
}

PaperRed* CharacterPaperHit::ObjPaperRed() const {
  const eng::Object* o = objPaperRed.Get();
  return o ? o->GetComponent<PaperRed>() : nullptr;
}

void CharacterPaperHit::ToggleRagdoll(bool active) {
  if (RagdollController* ragdoll = RagdollOf(this)) ragdoll->SetRagdollActive(active);
}

void CharacterPaperHit::ActivePaperOnHand() {
  if (eng::Object* paper = objPaper.Get()) paper->SetActive(true);
}

void CharacterPaperHit::Throw() {
  LevelPaperHitController* level = LevelPaperHitController::Instance();
  eng::Object* hand = objPaper.Get();
  // Checked before anything changes: if one is missing, the paper stays in the hand and a pending
  // face throw stays pending.
  if (!level || !hand || !prefabPaper) return;
  if (eng::AudioSource* a = AudioSource()) a->Play();
  hand->SetActive(false);
  // Hiding the held paper does not move it, so its position still marks where the thrown copy must
  // appear.
  const eng::Vec3 from = hand->GetTransform()->Position();
  eng::Object* paper = eng::Instantiate(*prefabPaper, level->GetObject());
  paper->GetTransform()->SetPosition(from);
  paper->GetTransform()->SetRotation(eng::Quat(1, 0, 0, 0));
  auto* blue = paper->GetComponent<PaperBlue>();
  // Fallback aim along +x, used when the level has no current red paper and no guard's head
  // replaces it below.
  eng::Vec3 target = from + eng::Vec3(1, 0, 0);
  if (eng::Object* red = level->CurrentPaperRed()) target = red->GetTransform()->Position();
  if (IsThrowPaperToSoldierFace) {
    // The copy spawns at the hand, so without this it could collide with the hand's own collider
    // as it leaves.
    if (eng::Collider* own = handCollider.Get()) {
      for (eng::Collider* c : paper->GetComponentsInChildren<eng::Collider>())
        eng::Physics::IgnoreCollision(c, own);
    }
    if (eng::Rigidbody* body = blue ? blue->rigi.Get() : nullptr) {
      body->SetDrag(kFaceDrag);
      body->SetAngularDrag(kFaceAngularDrag);
      body->AddTorque(kFaceSpin, eng::ForceMode::Impulse);
    }
    // Aims above the head, not at it: a head at y 1.7 gives a target at y 2.9. Without a guard or
    // head, the earlier target stands.
    if (SoldierPaper* soldier = level->CurrentSoldier(); soldier && soldier->Head())
      target = soldier->Head()->Position() + eng::Vec3(0, kFaceHeight, 0);
    paper->SetLayer(0);
    // The help lasts for one throw; the next one aims at the red paper again.
    IsThrowPaperToSoldierFace = false;
  }
  const eng::Vec3 dir = target - from;
  // Only the direction is passed on, so distance does not change the throw: an offset of (3, 0, 4)
  // becomes (0.6, 0, 0.8). The length test avoids normalising a near-zero vector, which would give
  // NaN.
  if (blue && glm::length(dir) > 1e-4f) blue->Throw(glm::normalize(dir));
}

void CharacterPaperHit::ActionSlap() {
  if (eng::Animator* a = Animator()) a->SetTrigger("Slap");
}

bool CharacterPaperHit::Damage(eng::Object* /*attacker*/, const eng::Vec3& force, const eng::Vec3& position,
                               eng::Transform* hitTransform) {
  // When Die refuses, the hit has no effect: no rag doll, blood or push.
  if (!Die()) return false;
  // Switched on before the impulses below, so that they act on an active rag doll.
  ToggleRagdoll(true);
  {
    const PrefabStorage* prefabs = PrefabStorage::Instance();
    eng::Pool* pool = eng::Pool::Current();
    if (prefabs && prefabs->fxBlood && pool && hitTransform) {
      // Blood faces back against the shot: a force of (0, 0, 5) gives (0, 0, -1), which is also
      // the fallback for a near-zero force.
      const eng::Vec3 back = glm::length(force) > 1e-4f ? -glm::normalize(force) : eng::Vec3(0, 0, -1);
      if (eng::Object* fx = pool->Spawn(*prefabs->fxBlood, hitTransform->Position(), eng::LookRotation(back),
                                        hitTransform->GetObject())) {
        if (auto* blood = fx->GetComponent<BloodController>()) blood->SplashBlood();
      }
    }
  }
  if (RagdollController* ragdoll = RagdollOf(this)) {
    // Each body receives the full force at the same world point, so the total push grows with the
    // number of bodies.
    for (eng::Rigidbody* body : ragdoll->RagdollRigidbodies())
      body->AddForceAtPosition(force, position, eng::ForceMode::Impulse);
  }
  return true;
}

void CharacterPaperHit::Victory() {
  Character::Victory();
  if (eng::Animator* a = Animator()) {
    // Set before the trigger so that the transition it fires already sees the chosen dance.
    a->SetInteger("RandomVictoryValue", eng::Random::Global().Range(0, 6));
    a->SetTrigger("IsVictory");
  }
}

}  // namespace game
