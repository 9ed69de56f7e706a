// NTFCharacter: creation, the reach test and the stab, death, damage and the rag doll.
#include "modes/fight/ntf_character.h"

#include <algorithm>
#include <array>

#include "characters/hit_effects.h"
#include "characters/loose_object_kick.h"
#include "characters/mover.h"
#include "characters/pet.h"
#include "characters/ragdoll_world.h"
#include "characters/skin_changer.h"
#include "data/game_layers.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/routine/delayed_call.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/fight/killing_knife.h"
#include "modes/object_switches.h"

namespace game {

// [SECTION] Creation
void NTFCharacter::Awake() {
  Character::Awake();
  if (!controller) controller = GetObject()->GetComponent<eng::CharacterController>();
  if (!model && GetTransform()->ChildCount() > 0) model = GetTransform()->GetChild(0)->GetObject();
  if (!ragdoll && model) ragdoll = model->GetComponent<eng::Ragdoll>();
  if (!knife) knife = GetObject()->GetComponentInChildren<KillingKnife>();
  ToggleRagdoll(false);
  isInvincible = true;
  eng::Ref<NTFCharacter> self(this);
  eng::Invoke(
      this,
      [self] {
        if (self) self->isInvincible = false;
      },
      kInvincibleSeconds);
  WatchPets();
}

void NTFCharacter::Start() {
  Character::Start();
}

void NTFCharacter::WatchPets() {
  SkinChanger* skin = SkinCharacter();
  if (!skin) return;
  skin->OnNewPetSpawned.Add(this, [this](SkinChanger*, game::Pet* pet) {
    if (!pet) return;
    std::erase_if(pets, [](const eng::Ref<game::Pet>& p) { return !p; });
    pets.emplace_back(pet);
  });
}

void NTFCharacter::TakeNumber(bool isPlayer) {
  GameManager* gm = GameManager::Instance();
  SkinChanger* skin = SkinCharacter();
  if (!gm || !skin) return;
  const int number = gm->GetNumber(this, isPlayer);
  if (number >= 0) skin->ChangeNumber(number);
}

// [SECTION] Properties
eng::CharacterController* NTFCharacter::Controller() const {
  return controller.Get();
}

std::vector<eng::Rigidbody*> NTFCharacter::Rigidbodies() const {
  eng::Ragdoll* r = ragdoll.Get();
  return r ? r->Bodies() : std::vector<eng::Rigidbody*>{};
}

eng::Transform* NTFCharacter::BodyBone() const {
  return bodyBone ? bodyBone.Get() : GetTransform();
}

KillingKnife* NTFCharacter::Knife() const {
  return knife.Get();
}

// [SECTION] The stab
bool NTFCharacter::SomeoneInReach() const {
  const KillingKnife* k = knife.Get();
  if (!k) return false;
  eng::Transform* chest = BodyBone();
  const eng::Vec3 forward = GetTransform()->Forward();
  const eng::Vec3 right = chest->Right();
  const eng::Transform* mine = GetTransform()->Root();
  for (const eng::Vec3& origin : {chest->Position(), chest->Position() + right, chest->Position() - right}) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, forward, hit, k->DistanceAttack(), hitLayerMask,
                               eng::QueryTriggerInteraction::Ignore))
      continue;
    return hit.GetTransform()->Root() != mine;
  }
  return false;
}

void NTFCharacter::FixedUpdate() {
  // The rag doll's joints are built once in the rest pose when it starts; then it leaves the world.
  if (ragdollParkDue_ && ragdoll && ragdoll->Started() && !IsDead()) {
    ragdollParkDue_ = false;
    ragdollParked_ = true;
    SetRagdollInPhysicsWorld(*ragdoll, false);
  }
  KillingKnife* k = knife.Get();
  if (!CanAttack || !k || k->Active() || IsDead()) return;
  if (SomeoneInReach()) Attack();
}

// [SECTION] Kicking loose things
void NTFCharacter::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
  KickLooseObject(hit, kickLayerMask);
}

void NTFCharacter::KickWhatItWalksInto(const eng::Vec3& walkDirection) {
  const eng::CharacterController* c = controller.Get();
  const eng::Vec3 flat(walkDirection.x, 0.0f, walkDirection.z);
  if (!c || !c->IsActiveAndEnabled() || eng::LengthSq(flat) < 1e-6f) return;
  const eng::Vec3 direction = eng::Normalized(flat);
  // The controller's capsule with its skin, where a walking controller would have met them.
  const float radius = c->Radius() + c->SkinWidth();
  const float half = std::max(0.0f, std::max(c->Height(), 2.0f * c->Radius()) * 0.5f - c->Radius());
  const eng::Vec3 centre = GetTransform()->Position() + c->Center();
  std::array<eng::Collider*, 8> touched{};
  const int n = eng::Physics::OverlapCapsuleNonAlloc(
      centre - eng::vec3::kUp * half, centre + eng::vec3::kUp * half, radius, touched.data(),
      static_cast<int>(touched.size()), kickLayerMask, eng::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) KickLooseObject(touched[static_cast<size_t>(i)], direction, kickLayerMask);
}

void NTFCharacter::Attack() {
  KillingKnife* k = knife.Get();
  if (!k) return;
  k->SetActive(true);
  if (eng::Animator* a = Animator()) a->SetTrigger(eng::Animator::StringToHash("Attack"));
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::Other::KnifeAttack, AudioSource());
  // The stab state's hook ends it; without an animation the stab ends on its own.
  eng::Ref<NTFCharacter> self(this);
  eng::Invoke(
      this,
      [self] {
        if (self) self->EndAttack();
      },
      kStabSeconds);
}

void NTFCharacter::EndAttack() {
  if (KillingKnife* k = knife.Get()) k->SetActive(false);
}

// [SECTION] Death
void NTFCharacter::DropKnife() {
  KillingKnife* k = knife.Get();
  if (!k) return;
  k->SetActive(false);
  k->GetTransform()->SetParent(nullptr, true);
  if (eng::Rigidbody* body = k->Body()) body->SetIsKinematic(false);
  if (auto* box = k->GetObject()->GetComponent<eng::BoxCollider>()) box->SetIsTrigger(false);
  k->GetObject()->SetLayer(layers::kContestant);
}

bool NTFCharacter::Die() {
  if (isSafe || isInvincible || !Character::Die()) return false;
  DropKnife();
  if (eng::CharacterController* c = controller.Get()) c->SetEnabled(false);
  ragdollParkDue_ = false;
  if (eng::Object* corpse = model.Get()) corpse->GetTransform()->SetParent(nullptr, true);
  PlaySoundDie();
  if (eng::Ragdoll* r = ragdoll.Get(); r && ragdollParked_) {
    ragdollParked_ = false;
    SetRagdollInPhysicsWorld(*r, true);
  }
  ToggleRagdoll(true);
  if (eng::Ragdoll* r = ragdoll.Get()) {
    eng::Ref<eng::Ragdoll> corpse(r);
    eng::Invoke(
        r,
        [corpse] {
          if (corpse) SetRagdollInPhysicsWorld(*corpse, false);
        },
        kCorpseSettleSeconds);
  }
  SetEnabled(false);
  if (game::Mover* m = Mover()) eng::Destroy(m);
  if (eng::CharacterController* c = controller.Get()) eng::Destroy(c);
  return true;
}

bool NTFCharacter::Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
                          eng::Transform* hitTransform) {
  if (!Die()) return false;
  NTFCharacter* killer = nullptr;
  if (attacker) killer = attacker->GetTransform()->Root()->GetObject()->GetComponent<NTFCharacter>();
  if (killer && killer != this) {
    for (const eng::Ref<game::Pet>& ref : pets) {
      game::Pet* pet = ref.Get();
      if (!pet) continue;
      pet->RegisterOwner(killer, killer->PetOffset(), killer->PetMaxDistance());
      killer->pets.push_back(ref);
    }
    pets.clear();
  }
  if (attacker && attacker->CompareTag("Bullet")) {
    GetHitByBullet(attacker, force, position, hitTransform);
  } else {
    BloodBurst(position, force, Rigidbodies());
  }
  return true;
}

void NTFCharacter::GetHitByBullet(eng::Object* attacker, const eng::Vec3&, const eng::Vec3& position,
                                  eng::Transform* hitTransform) {
  BulletHit(attacker, position, hitTransform, Rigidbodies());
}

void NTFCharacter::PlaySoundDie() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::Other::PlayerDie, AudioSource());
}

void NTFCharacter::ToggleRagdoll(bool active) {
  if (eng::Animator* a = Animator()) a->SetEnabled(!active);
  eng::Ragdoll* r = ragdoll.Get();
  if (!r) return;
  r->SetSimulated(active);
  for (eng::Rigidbody* body : r->Bodies()) {
    body->SetIsKinematic(!active);
    SetLayerRecursive(*body->GetObject(), active ? kRagdollLayerDead : kRagdollLayerAlive);
  }
}

}  // namespace game
