// SoundData: the clip table behind every sound the game asks for by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/audio/audio_clip.h"

namespace game {

/// A clip rendered the first time it is asked for and kept afterwards, so long music loops cost
/// nothing until they are first played. Copies share the one rendering. Main thread only.
class LazyClip {
 public:
  using Maker = std::function<eng::ClipRef()>;

  LazyClip() = default;
  /// A clip that is already made (may be null: an empty slot).
  LazyClip(eng::ClipRef clip);  // NOLINT(google-explicit-constructor)
  /// A clip `maker` renders on the first Get; `seconds` is its length, known without rendering.
  LazyClip(Maker maker, float seconds);

  /// The clip, rendered now if it was not yet; null for an empty slot.
  const eng::ClipRef& Get() const;
  /// True once the clip exists (always for a slot made from a clip).
  bool IsMade() const;
  /// Seconds, known before rendering; 0 for an empty slot.
  float Length() const;
  explicit operator bool() const { return state_ != nullptr && (state_->clip || state_->maker); }

 private:
  struct State {
    Maker maker;
    eng::ClipRef clip;
    float seconds = 0.0f;
  };
  std::shared_ptr<State> state_;
};

/// Every clip the sound service plays. Field names are the ones callers and content use; lists
/// are indexed as their comments say. Filled by the game's content (MakeSoundData); shared clips,
/// so copying the table is cheap.
struct SoundData {
  eng::ClipRef AudioClickBtn;
  eng::ClipRef AudioFootStep;
  eng::ClipRef AudioReward;
  eng::ClipRef AudioSpinWheel;
  eng::ClipRef AudioWin;
  eng::ClipRef AudioLose;
  eng::ClipRef AudioPuddleFall;
  eng::ClipRef AudioClockTick;
  eng::ClipRef AudioRewardClick;
  eng::ClipRef AudioClockTickFast;
  eng::ClipRef AudioClockTickFaster;
  eng::ClipRef AudioTimeOver;
  eng::ClipRef AudioMoreTime;
  /// Lobby music; one is picked at random.
  std::vector<LazyClip> AudiosLobby;
  /// In-game music: index 0 is never picked at random, index 4 is the tug-of-war music.
  std::vector<LazyClip> AudioBgs;
  eng::ClipRef AudioOverTime;
  eng::ClipRef AudioMineExplode;
  eng::ClipRef PushFall;
  eng::ClipRef Push;
  eng::ClipRef SawHit;
  eng::ClipRef KnifePickedUp;
  eng::ClipRef KnifeAttack;
  eng::ClipRef SpikeDown;
  eng::ClipRef SpikeUp;
  eng::ClipRef GlassBreak;
  eng::ClipRef GlassLanding;
  eng::ClipRef Jump;
  eng::ClipRef AudioTugging;
  eng::ClipRef AudioTugWin;
  eng::ClipRef AudioTapTug;
  eng::ClipRef AudioSlap;
  eng::ClipRef AudioPowerClick;
  eng::ClipRef AudioMarbleThrow;
  eng::ClipRef AudioMarbleLanding;
  /// One is picked at random.
  std::vector<eng::ClipRef> AudioPlayerFalls;
  /// One is picked at random.
  std::vector<eng::ClipRef> AudioPlayerDie;
  /// Indexed by collectible type minus one (coin, speed).
  std::vector<eng::ClipRef> ListAudioCollects;
  /// Indexed by breakable material (metal, wood, rock).
  std::vector<eng::ClipRef> BreakableObjectSounds;
  eng::ClipRef HitBedSound;
  /// The coffin-room theme the coffin source loops.
  LazyClip CoffinTheme;

  /// Smallest list sizes the service relies on.
  static constexpr size_t kMinBgs = 5;
  static constexpr size_t kCollects = 2;
  static constexpr size_t kBreakables = 3;

  /// Names of the empty slots and short lists ("AudioBgs (2 of 5)"); empty when the table is whole.
  /// Renders nothing.
  std::vector<std::string> Missing() const;
  /// Calls `visit` with every clip of the table in field order, lazy slots made (not necessarily
  /// rendered) on the way; empty slots are skipped.
  void ForEachClip(const std::function<void(const eng::ClipRef&)>& visit) const;
};

}  // namespace game
