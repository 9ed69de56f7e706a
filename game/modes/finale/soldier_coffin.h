// SoldierCoffin: a masked guard dancing in the coffin room shown after a loss.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Animator;
}

namespace game {

class SkinChanger;

/// Expects a SkinChanger on its object and an Animator on its first child ("DanceValue", integer).
/// The dance keeps its place while the room is hidden. Each time the room is shown the first guard
/// enabled draws a skin that all of them wear; hiding the room clears the choice.
class SoldierCoffin : public eng::Behaviour {
 public:
  SoldierCoffin() { SetCallbacks(0); }
  std::string TypeName() const override { return "SoldierCoffin"; }

  /// The skin index the guards of the room wear (-1: the next one enabled draws it).
  static int SharedSkinIndex() { return sharedSkinIndex_; }
  static void SetSharedSkinIndex(int index) { sharedSkinIndex_ = index; }
  static int DanceValueHash();

  /// Which dance this guard does.
  int danceValue = 0;

  SkinChanger* SkinCharacter() const;
  eng::Animator* GetAnimator() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline int sharedSkinIndex_ = -1;
  eng::Ref<SkinChanger> skinCharacter_;
  eng::Ref<eng::Animator> animator_;
};

}  // namespace game
