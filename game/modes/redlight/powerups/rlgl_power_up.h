// RLGLPowerUp: one of the offers shown before a red-light game — a shield, a knife or more speed for the
// player, free until this game has been finished once and paid by a rewarded video afterwards.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Button;
class Joystick;
class Object;
}  // namespace eng

namespace game {

class RLGLPlayer;

/// On one power-up card. Layout it relies on: the first child holds the button; that child's first
/// child holds the video icon (first) and the label (second); the card's grandparent is the whole
/// power-up panel, hidden as soon as any power-up is taken (one per level load).
class RLGLPowerUp : public eng::Behaviour {
 public:
  enum class PowerUpType : int { Shield = 0, Weapon = 1, Speed = 2 };

  /// The speed power-up's factor on the player's base speed (the speed upgrade is not carried over).
  static constexpr float kSpeedFactor = 1.5f;

  RLGLPowerUp() { SetCallbacks(0); }
  std::string TypeName() const override { return "RLGLPowerUp"; }

  // [SECTION] Authored
  PowerUpType powerUpType = PowerUpType::Shield;
  /// The UI root's joystick (found on creation when unset).
  eng::Ref<eng::Joystick> joystick;
  /// The card's button (the first child's, found on creation when unset).
  eng::Ref<eng::Button> btnSelect;

  // [SECTION] Operations
  /// The button's handler: free at once, or after a rewarded video ("video_reward_power_up").
  void WatchVideo();
  /// Gives the level's player this power-up, then puts the offers away. Once per card.
  void Upgrade();
  /// The player's shield comes up: it cannot die while it is shown.
  static void UpgradeShield(RLGLPlayer* player);
  /// The player takes a knife that does not break.
  static void UpgradeWeapon(RLGLPlayer* player);
  /// The player's speed becomes 1.5 x its base speed.
  static void UpgradeSpeed(RLGLPlayer* player);
  /// Hides the power-up panel, shows the tutorial hand and slides the doll-explosion offer and the
  /// one after it (extra time) onto the screen with the explosion's highlight.
  void DisableButton();
  /// Shrinks the card to nothing over 0.2 s, then hides the panel.
  void Disable();
  /// True once this game has been finished at least once.
  static bool NeedToWatchAds();

  bool IsUsed() const { return used_; }

 protected:
  void Awake() override;

 private:
  /// The child at `path` of child indexes below this card (null when the layout is short).
  eng::Object* ChildAt(std::initializer_list<int> path) const;
  eng::Object* Panel() const;

  bool used_ = false;
};

}  // namespace game
