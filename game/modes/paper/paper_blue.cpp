// PaperBlue: the flight and the one hit.
#include "modes/paper/paper_blue.h"

#include "characters/i_damagable.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/collision.h"
#include "eng/physics/rigidbody.h"
#include "modes/paper/character_paper_hit.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "modes/paper/paper_red.h"

namespace game {
namespace {

// Push of the paper's hit, and the shove on the body it hits.
constexpr float kHitForce = 5.0f;
constexpr float kBodyShove = 15.0f;

// Climbs from the hit collider to its topmost parent and tests the components on that object
// alone. A damagable on a level in between is therefore not found, and the result is null.
IDamagable* DamagableAt(eng::Object* hit) {
  if (!hit) return nullptr;
  eng::Transform* t = hit->GetTransform();
  while (t->Parent()) t = t->Parent();
  for (eng::Component* c : t->GetObject()->GetComponents<eng::Component>()) {
    if (auto* d = dynamic_cast<IDamagable*>(c)) return d;
  }
  return nullptr;
}

}  // namespace

void PaperBlue::Throw(const eng::Vec3& dir) {
  // VelocityChange disregards mass: with a unit `dir` and the default force of 9, the paper gains
  // 9 units/s.
  if (eng::Rigidbody* body = rigi.Get()) body->AddForce(dir * force, eng::ForceMode::VelocityChange);
}

void PaperBlue::OnCollisionEnter(const eng::Collision& collision) {
  if (hadHit || !collision.collider) return;
  eng::Object* hit = collision.collider->GetObject();
  IDamagable* target = DamagableAt(hit);
  // Leaving here keeps hadHit false, so a paper that touched the floor or the player can still
  // hurt a later target.
  if (!target || dynamic_cast<CharacterPaperHit*>(target)) return;
  const LevelPaperHitController* level = LevelPaperHitController::Instance();
  if (CharacterPaperHit* player = level ? level->paperCharacter.Get() : nullptr) {
    if (auto* red = player->ObjPaperRed(); red && red->Audio()) red->Audio()->Play();
  }
  // Set before Damage, so a contact raised while that call runs is turned away at the top.
  hadHit = true;
  const eng::Vec3 forward = GetTransform()->Forward();
  const eng::Vec3 at =
      collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform()->Position();
  target->Damage(GetObject(), forward * kHitForce, at, hit->GetTransform());
  // An impulse is divided by mass: a body of mass 3 gains 5 units/s along the paper's forward.
  if (collision.rigidbody) collision.rigidbody->AddForce(forward * kBodyShove, eng::ForceMode::Impulse);
}

}  // namespace game
