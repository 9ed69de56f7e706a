// CharacterTug: role, pulling, dances, the frozen look and the fall.
#include "modes/tug/character_tug.h"

#include "characters/ragdoll_controller.h"
#include "characters/ragdoll_parking.h"
#include "characters/ragdoll_world.h"
#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/material_property_block.h"
#include "eng/render/render_component.h"
#include "flow/sound_manager.h"
#include "modes/tug/level_mode_tug_manager.h"

namespace game {
namespace {

const eng::Color kIce = eng::Color::FromHex(0x9FE3FF);
// The push a falling contestant gets off its edge, units/s: down and away from the rope's middle.
constexpr float kFallDrop = 2.0f;
// From this long after a fall the body leaves the physics world as soon as it is still, and at the
// latest after the second figure (the deepest pit is crossed in under 2 s).
constexpr float kFallSettleSeconds = 2.5f;
constexpr float kFallStillSeconds = 6.0f;

}  // namespace

void CharacterTug::Awake() {
  Character::Awake();
  if (eng::Object* marker = ObjIndicator.Get()) marker->SetActive(IsPlayer());
}

void CharacterTug::SetIsPlayerTug(bool isPlayer) {
  if (IsPlayer() == isPlayer) return;
  SetIsPlayer(isPlayer);
  Release();
  if (SkinChanger* skin = SkinCharacter()) skin->Init(this);
}

void CharacterTug::Tug() {
  eng::Animator* a = Animator();
  if (!a || fallen_) return;
  a->SetTrigger("StartTug");
  const int first = isLeftSide ? 0 : 3;
  a->SetInteger("TugValue", eng::Random::Global().Range(first, first + 3));
}

void CharacterTug::Victory() {
  if (fallen_) return;
  Character::Victory();
  if (eng::Animator* a = Animator()) {
    a->SetInteger("RandomVictoryValue", eng::Random::Global().Range(0, 6));
    a->SetTrigger("IsVictory");
  }
}

void CharacterTug::Freeze() {
  if (frozen_) return;
  frozen_ = true;
  for (eng::RenderComponent* r : GetObject()->GetComponentsInChildren<eng::RenderComponent>()) {
    eng::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    block.SetColor("_BaseColor", kIce);
    r->SetPropertyBlock(block);
  }
  if (eng::Animator* a = Animator()) a->SetEnabled(false);
}

void CharacterTug::Fall() {
  if (fallen_) return;
  fallen_ = true;
  eng::Transform* t = GetTransform();
  // Off the rope: from here on the body falls on its own.
  t->SetParent(nullptr, true);
  if (LevelModeTugManager* level = LevelModeTugManager::Instance()) level->RemovePlayer(this);
  if (eng::BoxCollider* box = boxCollider.Get()) box->SetEnabled(false);
  if (eng::Animator* a = Animator()) {
    a->SetEnabled(true);
    a->SetInteger("FallValue", eng::Random::Global().Range(0, 2));
  }
  if (auto* parking = GetObject()->GetComponent<RagdollParking>()) parking->Release();
  if (auto* ragdoll = GetObject()->GetComponentInChildren<RagdollController>()) {
    ragdoll->SetRagdollActive(true);
    const float away = t->Position().z > 0.0f ? 1.0f : -1.0f;
    for (eng::Rigidbody* body : ragdoll->RagdollRigidbodies()) {
      body->SetVelocity({0.0f, -kFallDrop, -away * kFallDrop});
    }
    // Down in the pit the body only lies there: its limbs stop being simulated once they are still.
    if (eng::Ragdoll* limbs = GetObject()->GetComponentInChildren<eng::Ragdoll>()) {
      LeaveWorldOnceSettled(*limbs, kFallSettleSeconds, kFallStillSeconds);
    }
  }
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::Other::Player_Fall, AudioSource());
}

void CharacterTug::OnTriggerEnter(eng::Collider* other) {
  if (fallen_ || !other || !other->GetObject()->CompareTag(kEdgeTag)) return;
  Fall();
}

}  // namespace game
