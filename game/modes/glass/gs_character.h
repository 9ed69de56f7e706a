// GSCharacter: a contestant of the glass bridge — runs to the start, jumps row by row, pushes the one
// standing ahead, falls through weakened panels, or reaches the finish and dances.
#pragma once

#include <functional>
#include <string>

#include "characters/character.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/routine/routine.h"
#include "flow/sound_manager.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace eng

namespace game {

class Glass;
class GlassBridge;
class Pet;
class SkinChanger;

/// The root carries this component (a subclass), a kinematic Rigidbody with a capsule, a SkinChanger and
/// an AudioSource; its first child holds the Animator. States: waiting where the scene put it → running
/// to the start spot → standing on a row ⇄ jumping or pushed → dead (fallen) or finished (jumping to the
/// finish, running to a spot, dancing).
class GSCharacter : public Character {
 public:
  GSCharacter() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "GSCharacter"; }

  /// Seconds a fallen bot keeps falling before it is removed (the player stays for a revive).
  static constexpr float kFallenBotLifetime = 4.0f;
  /// How close ahead, along the bridge and across it, another contestant is pushed (units).
  static constexpr float kPushReachZ = 1.3f;
  static constexpr float kPushReachX = 0.9f;

  // [SECTION] Authored
  float speed = 10.0f;
  float jumpHeight = 5.0f;
  float jumpDuration = 1.0f;
  float jumpUpDuration = 0.3f;
  float jumpDownDuration = 0.3f;
  eng::Ref<eng::ParticleSystem> JumpLandFX;
  float pushHeight = 2.0f;
  float pushDuration = 1.0f;
  float pushUpDuration = 0.3f;
  float pushDownDuration = 0.3f;
  eng::Ref<eng::Rigidbody> rigidbody;

  // [SECTION] State
  bool IsMovedToPosition() const { return isMovedToPosition_; }
  int NextGlassIndex() const { return nextGlassIndex_; }
  void SetNextGlassIndex(int index) { nextGlassIndex_ = index; }
  GlassBridge* GetGlassBridge() const;
  Glass* TargetGlass() const;
  bool IsCurrentLeft() const { return isCurrentLeft_; }
  bool IsJumping() const { return isJumping_; }
  bool IsBeingPushed() const { return isBeingPushed_; }
  bool IsFinished() const { return isFinished_; }
  /// The pet of the contestant's skin (null without one).
  game::Pet* Pet() const;
  /// Raised once, when the finish dance begins.
  eng::Event<GSCharacter*> OnCharacterVictoryDance;

  // [SECTION] Operations
  /// Jumps onto row `NextGlassIndex` on that side; true when a jump onto a row began. The first call
  /// runs to the start spot first (and returns false); calls during a jump do nothing.
  bool Jump(bool isLeft);
  /// Flies onto the next row on the side it stands on (a random side before the bridge).
  virtual void GetPushed(GSCharacter* pusher);
  /// Falls: refused (and the run to the start begins instead) for one still waiting off the bridge,
  /// and for the dead and the finished.
  bool Die() override;
  /// Finish: runs to a random spot of the platform and dances.
  void Victory() override;
  /// Back on its feet for another try: alive, not jumping, one row back, registered again.
  virtual void Revive();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// While dead, tumbles about its local X axis.
  void Update() override;

  void SetAnimBool(const char* name, bool value);
  void SetAnimTrigger(const char* name);
  void SetAnimInt(const char* name, int value);
  void PlayOther(SoundManager::Other sound, eng::AudioSource* source = nullptr);
  void PlayLandFX();
  /// Hooks the skin's new pets: they wait at the finish.
  void WatchPets();

 private:
  /// Moves to `target` with a rise to `height` over `up` s, a glide over `total` s and a drop over
  /// `down` s; calls `done` at the end (unless the contestant is gone).
  void Leap(const eng::Vec3& target, float height, float total, float up, float down,
            std::function<void()> done);
  void OnJumpLanded(bool wasBrokenAtTakeOff);
  void OnPushLanded();
  eng::Routine JumpToFinish();
  void StartJumpToFinish();
  void CheckPushAhead();
  void FinishDance();

  eng::Ref<GlassBridge> glassBridge_;
  eng::Ref<Glass> targetGlass_;
  int nextGlassIndex_ = 0;
  bool isMovedToPosition_ = false;
  bool isCurrentLeft_ = false;
  bool isJumping_ = false;
  bool isBeingPushed_ = false;
  bool isFinished_ = false;
  bool danced_ = false;
  bool leaping_ = false;
  bool petsWatched_ = false;
};

}  // namespace game
