// CharacterPaperHit: the player of the paper-hit game — throws the blue paper, slaps guards, dances,
// and goes down as a rag doll when shot.
#pragma once

#include <string>

#include "characters/character.h"
#include "characters/i_damagable.h"
#include "eng/core/handle.h"
#include "eng/core/templates.h"
#include "eng/physics/collider.h"
#include "eng/physics/rigidbody.h"

namespace eng {
class Object;
}  // namespace eng

namespace game {

class PaperRed;

class CharacterPaperHit : public Character, public IDamagable {
 public:
  CharacterPaperHit() { SetCallbacks(0); }
  std::string TypeName() const override { return "CharacterPaperHit"; }

  // [SECTION] Authored
  /// The blue paper held in the hand.
  eng::Ref<eng::Object> objPaper;
  /// Carries the PaperRed whose sound is a paper hitting a guard.
  eng::Ref<eng::Object> objPaperRed;
  const eng::Template* prefabPaper = nullptr;
  eng::Ref<eng::Collider> handCollider;
  eng::Ref<eng::Rigidbody> head;

  bool IsThrowPaperToSoldierFace = false;
  PaperRed* ObjPaperRed() const;
  eng::Rigidbody* Head() const { return head.Get(); }

  /// From the throw's animation event: the paper leaves the hand towards the current red paper (or,
  /// with the paper-slap help, spinning at the guard's face).
  void Throw();
  void ActivePaperOnHand();
  void ToggleRagdoll(bool active);
  /// "Slap": its animation event lands the slap.
  void ActionSlap();
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;
  void Victory() override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
