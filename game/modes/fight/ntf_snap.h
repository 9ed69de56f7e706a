// NTFSnap: the snap help — the guards shoot the later-registered half of the bots still standing.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/routine/routine.h"

namespace game {

class Character;
class NTFCharacter;

/// On the snap button: child 0 the video badge, child 1 the focus circle. One press per level load.
class NTFSnap : public eng::Behaviour {
 public:
  NTFSnap() { SetCallbacks(0); }
  std::string TypeName() const override { return "NTFSnap"; }

  /// The pause between the press and the shots, seconds.
  static constexpr float kSnapDelay = 1.0f;

  void OnClick();
  /// Starts the snap: after the pause the chosen bots go to the guards.
  void Snap();
  bool Used() const { return used_; }
  /// Who a snap hands to the guards from `characters` (the level's list) with `player`: the bots after
  /// the first floor((n - 1) / 2) of them, in a shuffled order.
  static std::vector<NTFCharacter*> Selection(const std::vector<Character*>& characters,
                                              const Character* player);

 protected:
  void Awake() override;

 private:
  eng::Routine SnapRoutine();
  bool used_ = false;
};

}  // namespace game
