// Character: base of every contestant — ties its mover, skin, animation and audio together, registers
// with the level, owns its contestant number, and lives, dies or wins.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class Animator;
class AudioSource;
}  // namespace eng

namespace game {

class Mover;
class SkinChanger;

/// Expects a Mover, a SkinChanger and an AudioSource on its object and an Animator on its first child;
/// any of them may be missing. Subclasses set IsPlayer and their own fields before calling the base
/// creation hook. The per-frame hook OnUpdate is driven by the level's in-game action, not the engine.
class Character : public eng::Behaviour {
 public:
  Character() { SetCallbacks(0); }
  std::string TypeName() const override { return "Character"; }

  /// Victory animation variants (subclasses draw their victory parameter in 0..6).
  static constexpr int TotalVictoryValue = 7;
  /// Run and idle variants ("RunValue" 0..4, "IdleValue" 0..5).
  static constexpr int TotalRunValue = 5;
  static constexpr int TotalIdleValue = 6;
  /// Ids of the integer animation parameters "RunValue" and "IdleValue".
  static int RunValueHash();
  static int IdleValueHash();

  // [SECTION] Properties
  /// Turning speed for subclasses, degrees per second.
  float RotationSpeed() const { return rotationSpeed; }
  /// Where the pet follows, relative to the character (world axes), and how far it may lag.
  const eng::Vec3& PetOffset() const { return petOffset; }
  float PetMaxDistance() const { return petMaxDistance; }
  game::Mover* Mover() const;
  SkinChanger* SkinCharacter() const;
  /// The animation controller on the first child (read-only).
  eng::Animator* Animator() const;
  eng::AudioSource* AudioSource() const;
  bool IsDead() const { return isDead_; }
  void SetIsDead(bool dead) { isDead_ = dead; }
  bool IsPlayer() const { return isPlayer_; }
  /// Set before the start hook (player subclasses on creation, lobby figures from their flag).
  void SetIsPlayer(bool player) { isPlayer_ = player; }
  /// The contestant number the skin shows (-1 without a skin or before one is given).
  int Number() const;

  /// Raised once, with the dying character.
  eng::Event<Character*> OnDie;

  // [SECTION] Life
  /// Switches to the win face; subclasses add dances.
  virtual void Victory();
  /// Marks the character dead (once): raises OnDie, switches to the die face, leaves the level's list
  /// and frees its number at once. False, and nothing else, when it was already dead.
  virtual bool Die();
  /// Per-frame play logic, driven by the level's in-game action.
  virtual void OnUpdate() {}

  // [SECTION] Authored
  float rotationSpeed = 360.0f;
  eng::Vec3 petOffset{0.8f, 0, -0.8f};
  float petMaxDistance = 5.0f;

 protected:
  /// Creation hook: finds the parts, draws the run and idle variants, registers with the level.
  void Awake() override;
  /// Start hook: dresses the character (SkinCharacter.Init).
  void Start() override;
  /// Removal hook: leaves the level's list and gives the number back.
  void OnDestroy() override;
  /// The removal hook's work. Unregistering may run again harmlessly; the number goes back only once,
  /// so a number handed to a newcomer after this death is not put back a second time.
  void Release();

  eng::Ref<game::Mover> mover;
  eng::Ref<SkinChanger> skinCharacter;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::AudioSource> audioSource;

 private:
  bool isDead_ = false;
  bool isPlayer_ = false;
  bool numberReturned_ = false;
};

}  // namespace game
