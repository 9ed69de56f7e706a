// Bot: a contestant that wanders the walkable mesh on its own.
#pragma once

#include <string>

#include "characters/character.h"

namespace game {

class NavMeshMover;

class Bot : public Character {
 public:
  std::string TypeName() const override { return "Bot"; }

  /// Base hook, then, while alive, Tick.
  void OnUpdate() override;
  /// Picks a new destination once the current one is reached.
  void Tick();
  /// Aims at a random point 10 to 29 units away on the ground plane, snapped to the walkable mesh
  /// within 50 units; when there is none the bot logs "Bot <name> failed to find new position" and keeps
  /// its destination (so it tries again only once it has arrived).
  void UpdateDestination();
  NavMeshMover* GetNavMeshMover() const;

  /// When not set, the mover on the object (if it is a NavMeshMover).
  eng::Ref<NavMeshMover> navMeshMover;

 protected:
  void Awake() override;
};

}  // namespace game
