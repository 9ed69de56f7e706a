// CandyCharacter: the player's contestant of the sit-down games (candy, marbles) — it waits hidden,
// shows itself for the result, holds the prize up or begs, and falls as a rag doll when shot.
#pragma once

#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/i_damagable.h"
#include "eng/core/handle.h"
#include "eng/routine/routine.h"

namespace eng {
class Ragdoll;
class Rigidbody;
}  // namespace eng

namespace game {

class Soldier;

/// Expects the shared contestant figure (Animator and eng::Ragdoll on its first child). Animator
/// parameters: "VictoryValue" (0..6) and "LoseValue" (0..2) drawn on creation, "Win" and "Lose"
/// (triggers). Always the level's player.
class CandyCharacter : public Character, public IDamagable {
 public:
  static constexpr int TotalLoseValue = 3;

  CandyCharacter() { SetCallbacks(0); }
  std::string TypeName() const override { return "CandyCharacter"; }

  static int VictoryValueHash();
  static int LoseValueHash();
  static int WinHash();
  static int LoseHash();

  /// The rag doll's bodies (empty without one) and its head's body (null without one).
  std::vector<eng::Rigidbody*> Rigidbodies() const;
  eng::Rigidbody* Head() const;
  /// The trigger "Lose": turns round and begs.
  void Lose();

  /// The base death, then the rag doll takes over.
  bool Die() override;
  /// Alive again with the rag doll off (only when dead). Back on the level's list as its player.
  bool Revive();
  /// On: the animation stops and the bodies are simulated; off: animated again.
  void ToggleRagdoll(bool active);
  /// Dies (false when already dead), bleeds at `hitTransform` facing −force and pushes every body
  /// with `force` at `position`.
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override;
  /// The win face and the trigger "Win".
  void Victory() override;

  /// A lost sit-down game's end (await it from the level's routine): `character` turns round to the
  /// guard behind it and begs while `guard` raises the gun; `aimSeconds` later the guard fires, and
  /// `shotToHitSeconds` after that the character falls with the shot in its head and its head's body
  /// pushed by `headImpulse` along world forward. Either may be gone by then.
  static eng::Routine ShotByGuard(eng::Ref<CandyCharacter> character, eng::Ref<Soldier> guard,
                                  float aimSeconds, float shotToHitSeconds, float headImpulse);

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Ref<eng::Ragdoll> ragdoll_;
};

}  // namespace game
