// NTFBot: a fight contestant on the walkable mesh — wanders the dormitory and, once few are left, hunts
// the player; its knife grows deadlier with every fight won.
#pragma once

#include <string>

#include "modes/fight/ntf_character.h"

namespace game {

class NavMeshMover;

class NTFBot : public NTFCharacter {
 public:
  std::string TypeName() const override { return "NTFBot"; }

  /// Kill chance of a bot's knife at `difficulty`: 0.5 at 0, certain from 5 on.
  static float KillChanceFor(int difficulty);

  eng::Ref<NavMeshMover> navMeshAgent;

  /// Walks on; on arrival picks a new spot: round the player (5 to 9 units) when fewer than three
  /// remain, else round itself (0 to 29 units).
  void OnUpdate() override;

 protected:
  void Awake() override;
};

}  // namespace game
