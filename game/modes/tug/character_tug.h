// CharacterTug: one contestant on the rope — its pulling and dancing animations, the player's marker,
// the frozen look, and the fall when the rope carries it over the edge of its platform.
#pragma once

#include <string>

#include "characters/character.h"
#include "eng/core/handle.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class BoxCollider;
class Collider;
class Object;
}  // namespace eng

namespace game {

class RagdollController;

/// Stands on the rope node (a child of it) and moves with it. Entering a trigger tagged "WallOver"
/// drops it: off the rope, rag doll on, out of the level's team lists.
class CharacterTug : public Character, public eng::PhysicsListener {
 public:
  /// Tag of the edge volumes at the end of each platform.
  static constexpr const char* kEdgeTag = "WallOver";

  CharacterTug() { SetCallbacks(0); }
  std::string TypeName() const override { return "CharacterTug"; }

  // [SECTION] Authored
  /// Which set of pulling poses: left of the rope draws "TugValue" 0..2, right 3..5.
  bool isLeftSide = true;
  /// The own collider the edge volumes see.
  eng::Ref<eng::BoxCollider> boxCollider;
  /// The player's marker (a ring and an arrow), shown only on the player.
  eng::Ref<eng::Object> ObjIndicator;

  // [SECTION] Role
  bool IsPlayerTug() const { return IsPlayer(); }
  /// Makes this member the player or not: the number goes back, the contestant leaves the level's
  /// list, and it is dressed again so its skin follows the role.
  void SetIsPlayerTug(bool isPlayer);
  bool HasFallen() const { return fallen_; }

  // [SECTION] Play
  /// Pulling starts: "StartTug" and a pose of its side.
  void Tug();
  /// Win skin and one of six dances.
  void Victory() override;
  /// The frozen look: tinted ice blue, animation stopped.
  void Freeze();
  bool IsFrozen() const { return frozen_; }
  /// Off the rope, rag doll on, out of the level's lists; "FallValue" drawn. Once.
  void Fall();

  void OnTriggerEnter(eng::Collider* other) override;

 protected:
  void Awake() override;

 private:
  bool fallen_ = false;
  bool frozen_ = false;
};

}  // namespace game
