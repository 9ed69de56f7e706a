// Audio source: a component that plays clips (one looping or not, plus any number of one-shots),
// flat or placed in 3D, through a mixer group.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eng/audio/audio_clip.h"
#include "eng/core/component.h"
#include "eng/core/math.h"

namespace eng {

class AudioSystem;
class Scene;

/// How a 3D source fades with distance. Logarithmic: full volume up to the min distance, then
/// minDistance / distance, held at its value past the max distance. Linear: from full at the min
/// distance to silence at the max distance.
enum class AudioRolloff : uint8_t { Logarithmic, Linear };

/// One sound a source is playing. The position is computed, never accumulated, so it does not
/// depend on how the mixer chops time into blocks.
struct AudioVoice {
  ClipRef clip;
  double startFrame = 0.0;  ///< clip frame at the last rebase (play, seek, pitch change)
  int64_t outFrames = 0;    ///< output frames advanced since the rebase
  double step = 0.0;        ///< clip frames per output frame (0 until the mixer first sees it)
  float volumeScale = 1.0f;
  float gainL = 0.0f;  ///< gains of the last block, for click-free ramps
  float gainR = 0.0f;
  uint64_t serial = 0;  ///< start order, for voice stealing
  bool fresh = true;    ///< no block mixed yet: starts at its gain without a ramp
  double Position() const { return startFrame + step * static_cast<double>(outFrames); }
};

/// Playback runs on unscaled time: a time scale of 0 pauses the game, not the sound.
///
/// Plays only while enabled and its object active; disabling stops everything it plays. Defaults:
/// volume 1, pitch 1, 2D (spatial blend 0), min distance 1, max distance 500, logarithmic rolloff,
/// routed to the mixer's root group, not playing on enable.
class AudioSource final : public Component {
 public:
  AudioSource();
  std::string TypeName() const override { return "AudioSource"; }

  // [SECTION] Playback
  /// The clip `Play` plays; changing it stops the current play.
  const ClipRef& Clip() const { return clip_; }
  void SetClip(ClipRef clip);
  /// Plays the clip from its start (restarts when already playing). Logs and does nothing without a
  /// clip, when the source is not enabled and active, or when no audio system runs.
  void Play();
  /// Stops the clip and every one-shot; the clip's time returns to 0.
  void Stop();
  /// Holds the clip and the one-shots where they are; `UnPause` (or `Play`) continues.
  void Pause();
  void UnPause();
  /// Plays `clip` once on top of whatever plays, at `volumeScale` (0..1) times the source volume;
  /// follows the source's volume, mute, group and placement. Not stopped by `SetClip` or `Play`.
  void PlayOneShot(ClipRef clip, float volumeScale = 1.0f);
  /// True while the clip or any one-shot sounds (false while paused).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  /// Position in the clip in seconds (within [0, length) when looping).
  float Time() const;
  /// Seeks the clip; clamped to [0, length].
  void SetTime(float seconds);

  // [SECTION] Settings
  float Volume() const { return volume_; }
  /// 0..1 (clamped).
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  /// Playback speed, 0..3 (clamped); 0.5 plays at half speed, an octave down, twice as long.
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool PlayOnAwake() const { return playOnAwake_; }
  /// Plays the clip each time the source becomes enabled and active.
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // [SECTION] Placement and routing
  float SpatialBlend() const { return spatialBlend_; }
  /// 0 = flat (2D), 1 = fully placed in 3D at the object's position (clamped to 0..1).
  void SetSpatialBlend(float blend);
  float MinDistance() const { return minDistance_; }
  /// World units, > 0.
  void SetMinDistance(float distance);
  float MaxDistance() const { return maxDistance_; }
  /// World units, > min distance.
  void SetMaxDistance(float distance);
  AudioRolloff Rolloff() const { return rolloff_; }
  void SetRolloff(AudioRolloff rolloff) { rolloff_ = rolloff; }
  /// Mixer group by name; empty = the root group. An unknown name routes to the root with a log line.
  const std::string& OutputGroup() const { return outputGroup_; }
  void SetOutputGroup(std::string_view group);

  /// Plays `clip` once from a new 3D source at `position`, in `scene` (or the active scene); the
  /// source's object removes itself when the sound ends. Returns the source, or nullptr when
  /// nothing could play.
  static AudioSource* PlayClipAtPoint(ClipRef clip, const Vec3& position, float volume = 1.0f,
                                      Scene* scene = nullptr);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool Ready(const char* where);
  void StopAll();

  ClipRef clip_;
  AudioVoice main_;
  bool mainActive_ = false;
  bool paused_ = false;
  std::vector<AudioVoice> oneShots_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  AudioRolloff rolloff_ = AudioRolloff::Logarithmic;
  std::string outputGroup_;
  int groupId_ = 0;
  bool groupResolved_ = false;
  bool destroyWhenDone_ = false;
  bool registered_ = false;
};

}  // namespace eng
