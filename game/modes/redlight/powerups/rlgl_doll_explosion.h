// RLGLDollExplosion: the offer to blow the doll up — a ring of mines goes off at its feet, the doll is
// thrown into the air as a rag doll and the light stays green for the rest of the game.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/templates.h"
#include "eng/routine/routine.h"

namespace eng {
class AudioSource;
}

namespace game {

class Doll;
class Mine;

/// On the doll-explosion button (with the Button, its image and an AudioSource for the jingle). Its
/// first child is the video icon, its second a highlight circle. One use per level load: the first
/// press takes the button's image and video icon away whether or not the video is watched to the end.
///
/// The doll it blows up is the level's. Layout it relies on: the doll's first child carries a
/// RagdollController whose hip body is simulated once the doll flies; the first mesh renderer below
/// the doll is its body, which gets a trigger body of its own (joined to the hip) to hear the landing.
class RLGLDollExplosion : public eng::Behaviour {
 public:
  /// Layers the doll moves to: while it flies, and (its hip) once it lies on the field as an obstacle.
  static constexpr int kBlownDollLayer = 10;
  static constexpr int kObstacleLayer = 9;
  /// Seconds from the press to the jingle, and from the mines' start to the hip becoming an obstacle.
  static constexpr float kJingleDelay = 0.5f;
  static constexpr float kSettleSeconds = 3.0f;
  /// The throw given to the hip when the mines go off: an impulse torque (about world X) and a
  /// velocity change (up and along -Z).
  static constexpr eng::Vec3 kHipTorque{720.0f, 0.0f, 0.0f};
  static constexpr eng::Vec3 kHipVelocityChange{0.0f, 300.0f, -175.0f};

  RLGLDollExplosion() { SetCallbacks(0); }
  std::string TypeName() const override { return "RLGLDollExplosion"; }

  // [SECTION] Authored
  /// A ring of mines (its children carry Mine components), spawned at the doll's feet.
  const eng::Template* mineRing = nullptr;
  /// Plays when the falling doll first touches the ground; it rides on the falling body.
  eng::Ref<eng::AudioSource> hitTheGroundAudio;
  /// Mass (kg, > 0) of the body the doll's visible body gets for the flight. The hip's throw is shared
  /// with it through their joint, so it sets how high and far the doll flies.
  float bodyMass = 35.0f;

  // [SECTION] Operations
  /// The button's handler.
  void OnClick();
  /// The reward callback (its value is not used): starts the blow-up. Does nothing once the doll is
  /// gone or the blow-up has begun.
  void BlowUpDoll(int reward);
  /// The ring of mines at the doll's feet, in the level's scene; its mines.
  std::vector<Mine*> SpawnMines();
  /// True once this game has been finished at least once.
  static bool NeedToWatchAds();
  bool IsUsed() const { return used_; }
  bool IsBlowingUp() const { return blowingUp_; }

 protected:
  void Awake() override;

 private:
  eng::Routine BlowUp(eng::Ref<Doll> doll);
  void SetChildActive(int index, bool active);

  bool used_ = false;
  bool blowingUp_ = false;
};

}  // namespace game
