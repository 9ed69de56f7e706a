// SoldierPaper: a guard of the paper-hit game — stands behind his red paper, shoots the player after a
// bad throw, and falls when slapped or hit in the face.
#pragma once

#include <string>

#include "characters/i_damagable.h"
#include "eng/core/handle.h"
#include "modes/finale/soldier.h"

namespace eng {
class Rigidbody;
}

namespace game {

/// The guard figure has no limb bodies: "rag doll on" topples him backwards, away from the hit, with
/// his animation stopped.
class SoldierPaper : public Soldier, public IDamagable {
 public:
  /// How long the topple takes.
  static constexpr float kFallSeconds = 0.45f;

  SoldierPaper() { SetCallbacks(0); }
  std::string TypeName() const override { return "SoldierPaper"; }

  /// The head: the paper-slap throw aims above it, and the slap lands on it.
  eng::Ref<eng::Transform> head;
  eng::Transform* Head() const { return head.Get(); }
  bool HasFallen() const { return fallen_; }
  int Falls() const { return falls_; }

  void ToggleRagdoll(bool active);
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool fallen_ = false;
  int falls_ = 0;
  eng::Vec3 fallAway_{0.0f, 0.0f, 1.0f};
};

}  // namespace game
