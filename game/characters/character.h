// Character: base of every contestant — registration with the level, contestant number, life and death.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/math.h"

namespace game {

class Character : public eng::Behaviour {
 public:
  Character() { SetCallbacks(0); }
  std::string TypeName() const override { return "Character"; }

  static constexpr int TotalVictoryValue = 7;
  static constexpr int TotalRunValue = 5;
  static constexpr int TotalIdleValue = 6;

  float RotationSpeed() const { return rotationSpeed; }
  const eng::Vec3& PetOffset() const { return petOffset; }
  float PetMaxDistance() const { return petMaxDistance; }
  bool IsDead() const { return isDead_; }
  void SetIsDead(bool dead) { isDead_ = dead; }
  bool IsPlayer() const { return isPlayer_; }
  /// Set before the start hook (player subclasses on creation, lobby figures from their flag).
  void SetIsPlayer(bool player) { isPlayer_ = player; }
  /// The contestant number shown on the tracksuit (-1 until one is given).
  int Number() const { return number_; }
  void SetNumber(int number) { number_ = number; }

  /// Raised once, with the dying character.
  eng::Event<Character*> OnDie;

  /// Switches to the win look; subclasses add dances.
  virtual void Victory();
  /// Marks the character dead (once): raises OnDie, switches to the die look, leaves the level's list
  /// and frees its number at once. False when it was already dead.
  virtual bool Die();
  /// Per-frame play logic, driven by the level's in-game action (not by the engine).
  virtual void OnUpdate() {}

  float rotationSpeed = 360.0f;
  eng::Vec3 petOffset{0.8f, 0, -0.8f};
  float petMaxDistance = 5.0f;

 protected:
  /// Creation hook: registers with the level manager.
  void Awake() override;
  /// Removal hook: unregisters and returns the number; safe to run twice.
  void OnDestroy() override;
  /// Leaves the level's list and frees the number (the removal hook's work).
  void Release();

 private:
  bool isDead_ = false;
  bool isPlayer_ = false;
  int number_ = -1;
  bool released_ = false;
};

}  // namespace game
