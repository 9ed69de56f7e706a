// Doll: the giant doll at the far end of the red-light field — sings, turns its head, lights its eyes and
// shoots every unsafe contestant it sees moving while the light is red.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "eng/audio/audio_clip.h"
#include "eng/core/component.h"
#include "eng/core/curve.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/templates.h"
#include "eng/routine/routine.h"

namespace eng {
class AudioSource;
class Light;
class Transform;
}  // namespace eng

namespace game {

class Character;
class RLGLCharacter;

/// On the doll model. The level's in-game action calls `OnUpdate` once per frame (the engine does
/// not); the shooting routine runs on its own for the doll's whole life and fires at most one bullet
/// every `timeDelayEachKill` seconds, at the targets in the order they were seen.
///
/// Line of sight: a contestant is queued only when a ray from the head to it meets no collider of
/// the "Obstacle" layer (triggers ignored); one hidden behind cover is tried again every frame.
class Doll : public eng::Behaviour {
 public:
  /// Index into `clips` (`Sing` takes its clip from `singClips`).
  enum class Sound : int { Sing = 0, Rotation = 1, Scanning = 2, Shoot = 3, Sing2 = 4 };

  /// Seconds a shot contestant stays marked after the shot (so it is not queued twice at once).
  static constexpr float kRetargetDelay = 0.5f;
  /// Eye-light intensity while checking.
  static constexpr float kLightOnIntensity = 10.0f;
  /// Layer of the cover that hides contestants from the doll ("Obstacle").
  static constexpr int kObstacleLayer = 9;

  Doll() { SetCallbacks(0); }
  std::string TypeName() const override { return "Doll"; }

  // [SECTION] Authored fields
  /// Minimum seconds between two shots (> 0).
  float timeDelayEachKill = 0.12f;
  /// Muzzle points; each shot starts at one chosen at random (the head when empty).
  std::vector<eng::Ref<eng::Transform>> shootPositions;
  /// Indexed by `Sound`; entry 0 is unused.
  std::vector<eng::ClipRef> clips;
  std::vector<eng::ClipRef> singClips;
  /// Laughs played after a shot.
  std::vector<eng::ClipRef> dieClips;
  /// Maps a number to a sing-clip index (rounded to the nearest integer, clamped into the list).
  eng::Curve singIndexChances;
  /// Authored length of each sung phrase, seconds, in `singClips` order; the light cycle times green
  /// phases with these.
  std::vector<float> singClipsLength;
  eng::Ref<eng::Transform> Head;
  /// Smoothing rate of the head turn, 1/s.
  float headTurnSpeed = 6.0f;
  /// Blood effect spawned on a time-out kill (may be null).
  const eng::Template* fxBlood = nullptr;
  /// Plays the one-shots (Rotation, Sing2, Shoot).
  eng::Ref<eng::AudioSource> dollSing;
  /// Plays the sung phrases and the laughs.
  eng::Ref<eng::AudioSource> dollLaugh;
  /// The bullet fired for each shot (spawned from the pool; may be null).
  const eng::Template* bullet = nullptr;
  /// Height above a target's feet that shots aim at, units: the head, which the crowd in front
  /// seldom hides from a doll shooting down from above. Negative: the target's body bone.
  float aimHeight = 1.55f;
  /// Shots lead a running target: they aim where it will be when the bullet gets there.
  bool leadTargets = true;
  /// The eye lights.
  std::vector<eng::Ref<eng::Light>> laserFXes;
  /// Local head rotation during green (facing away) and red (facing the field).
  eng::Quat greenLightRotation = eng::kIdentity;
  eng::Quat redlightRotation = eng::Euler(0.0f, 180.0f, 0.0f);

  // [SECTION] Queries
  /// The level's light is red.
  bool IsChecking() const;
  /// Contestants are queued to be shot.
  bool IsKilling() const { return !targets.empty(); }
  /// Contestants waiting to be shot, head first (entries may have died since).
  const std::deque<eng::Ref<RLGLCharacter>>& Targets() const { return targets; }
  bool IsTargeted(const RLGLCharacter* c) const;
  eng::AudioSource* DollSing() const;
  /// The rotation the head is turning towards.
  const eng::Quat& Rotation() const { return rotation; }
  int SingIndexClip() const { return singIndexClip; }
  double NextKillTime() const { return nextKillTime; }
  bool IsLightActive() const { return isLightActive; }
  bool IsLightBusy() const { return isLightBusy; }

  // [SECTION] The cycle's steps
  /// Once per frame, from the level's in-game action.
  void OnUpdate();
  /// Aims the head at the field (true) or away from it (false); ignored while the lights switch off.
  void TurnHead(bool isTurnBack);
  void UpdateHead();
  void UpdateLight(bool isActive);
  /// Queues every unsafe contestant in motion that the doll can see (last in the list first).
  void KillAllMovingCharacters();
  void AddTarget(RLGLCharacter* c);
  /// Fires at `c` (nothing when it is invincible or safe).
  void Shoot(RLGLCharacter* c);
  /// Where a shot from `muzzle` at `bulletSpeed` units/s should aim to meet `c`.
  eng::Vec3 AimPoint(const RLGLCharacter* c, const eng::Vec3& muzzle, float bulletSpeed) const;
  /// A laugh, unless a phrase or a laugh is playing.
  void Laugh();
  /// Time-out: kills the first unsafe contestant from the end of the list (one per call).
  void KillAllUnsafe();
  /// Kills at once, without a bullet.
  void Kill(RLGLCharacter* c);
  /// Forgets every queued and recently shot contestant.
  void Clear();
  void PlaySound(Sound sound);
  /// The clip a sound plays (null when missing).
  eng::ClipRef GetAudioClip(Sound sound) const;
  /// Authored length of the phrase to sing next, seconds (0 when missing).
  float GetCurrentSingLength() const;
  /// Writes every clip's length to the error log (a diagnostic).
  void PrintTime() const;

 protected:
  void Start() override;

 private:
  eng::Routine KillAllTargets();
  const std::vector<Character*>& Characters() const;
  int ClampSingIndex(float value) const;
  static uint64_t Key(const RLGLCharacter* c);

  eng::Quat rotation = eng::kIdentity;
  std::deque<eng::Ref<RLGLCharacter>> targets;
  std::unordered_set<uint64_t> targetedCharacter;
  double nextKillTime = -1.0;
  int singIndexClip = 0;
  bool isLightActive = false;
  bool isLightBusy = false;
};

/// Time-out kill of one contestant: the body is flung, bled on and the shot sounds on `sound` (each
/// optional). Does nothing to an invincible or safe contestant, or one whose death is refused.
/// The doll's `Kill` uses it; the level uses it directly once the doll is gone.
void KillWithoutBullet(RLGLCharacter* c, const eng::Template* fxBlood, eng::AudioSource* sound,
                       const eng::ClipRef& shootClip);
/// Kills the first unsafe contestant from the end of `characters` (one per call).
void KillFirstUnsafe(const std::vector<Character*>& characters, const eng::Template* fxBlood,
                     eng::AudioSource* sound, const eng::ClipRef& shootClip);

}  // namespace game
