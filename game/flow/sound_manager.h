// SoundManager: the game's one sound service. Effects and music by name, music fades, the sound and
// music switches, and the coffin-room theme that silences the rest of the mix.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "eng/audio/audio_clip.h"
#include "eng/audio/audio_source.h"
#include "eng/audio/mixer.h"
#include "eng/core/handle.h"
#include "eng/routine/routine.h"
#include "eng/tween/tween.h"
#include "flow/game_state.h"
#include "flow/singleton.h"
#include "flow/sound_data.h"

namespace eng {}

namespace game {

/// What a pick-up plays; values above NONE index ListAudioCollects (value - 1).
enum class TypeSoundIngame : int { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };

/// Fades `source`'s volume to `end` (0..1) over `duration` seconds. Keyed by the source, so
/// eng::KillTweensOf(source) cancels it; ends silently if the source is destroyed.
eng::Tween TweenVolume(eng::AudioSource* source, float end, float duration);
/// Fades an exposed parameter of the running audio system's mixer to `endDb` (clamped to
/// -80..0 dB) over `duration` seconds, keyed by `target`. Without an audio system it only keeps time.
eng::Tween TweenMixerFloat(std::string parameter, float endDb, float duration, eng::TweenTarget target = {});

/// Created from the template "SoundManager" on first use and kept across scene loads. Routing:
/// `bgMusic` plays through the music group ("BGMVol"), `fxSound` and `fxSoundFootStep` through the
/// effects group ("FXVol"); `clockTickFast` and `coffinSource` go to a group neither parameter
/// touches, so they stay audible while the coffin theme has faded the other two out.
///
/// Errors never throw: a value with no row in its table (stopping TimeOver, playing NotDecided or
/// TypeSoundIngame::NONE) logs "SoundManager::<call>: argument out of range (<Type> <value>)" and
/// does nothing; a value of an enumeration the service does not know logs "<value> is not supported".
class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr SingletonAttribute kSingletonAttribute{"SoundManager", true};
  /// Exposed mixer parameters (dB) and the mixer groups the sources are routed to.
  static constexpr std::string_view kMusicParameter = "BGMVol";
  static constexpr std::string_view kEffectsParameter = "FXVol";
  static constexpr std::string_view kMusicGroup = "BGM";
  static constexpr std::string_view kEffectsGroup = "FX";
  static constexpr std::string_view kUnattenuatedGroup = "UI";
  /// The game's mixer, registered with the audio system: "Master" with the music group (its parameter
  /// fades the music), the effects group (likewise) and the unattenuated group (no parameter).
  static eng::MixerDef MixerGroups();
  /// Seconds of every music fade.
  static constexpr float kMusicFade = 1.0f;
  /// Mixer level of a silenced group, and of a group at full volume (dB).
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kFullDb = 0.0f;

  enum class GameSound : int {
    BGM = 0,
    Footstep = 1,
    Spin = 2,
    Lobby = 3,
    ClockTick = 4,
    RewardClick = 5,
    ClockTickFast = 6,
    ClockTickFaster = 7,
    TimeOver = 8,
    TimeBonus = 9,
    BGM_GAME_TUG = 10,
    Tap_Tug = 11,
    Slap = 12,
    MarbleThrow = 13,
    Marble_Landing = 14,
    Power_Click = 15,
  };
  enum class Other : int {
    MineExplode = 0,
    PuddleFall = 1,
    Push = 2,
    PushFall = 3,
    Saw = 4,
    Spike_Down = 5,
    Spike_Up = 6,
    KnifePickedPup = 7,
    Tugging = 8,
    Tugging_Win = 9,
    Player_Fall = 10,
    GlassBreak = 11,
    GlassLanding = 12,
    Jump = 13,
    KnifeAttack = 14,
    PlayerDie = 15,
    HitBed = 16,
  };
  enum class BreakableObjectSound : int { Metal = 0, Wood = 1, Rock = 2 };

  /// Called each time the footstep loop starts (the first use of the joystick); the receiver keeps
  /// its own once-per-install flag. Empty by default.
  static inline std::function<void()> onFirstFootstep;

  /// Built by the "SoundManager" template, which fills the fields below.
  SoundManager();
  std::string TypeName() const override { return "SoundManager"; }

  // [SECTION] Authored fields
  SoundData soundData;
  eng::Ref<eng::AudioSource> bgMusic;
  eng::Ref<eng::AudioSource> fxSound;
  eng::Ref<eng::AudioSource> fxSoundFootStep;
  eng::Ref<eng::AudioSource> clockTickFast;
  eng::Ref<eng::AudioSource> coffinSource;
  /// Music volume a new track fades to: 1 with music on, 0 with it off.
  float bgVol = 1.0f;
  /// The footstep loop is running.
  bool isPlayFootStep = false;

  /// The running audio system's mixer, or nullptr without one.
  static eng::Mixer* AudioMixer();

  // [SECTION] Sounds by name
  /// One-shots on fxSound, music (BGM: a random AudioBgs entry from index 1; Lobby: a random
  /// AudiosLobby entry; BGM_GAME_TUG: AudioBgs[4]), the footstep loop, or clockTickFast's ticking.
  /// Random picks draw on the game's seeded random source.
  void PlayFxSound(GameSound sound);
  /// On `source` (fxSound when null); Tugging_Win, Player_Fall and HitBed always use fxSound.
  void PlayFxSound(Other sound, eng::AudioSource* source = nullptr);
  /// On `source` (fxSound when null).
  void PlayFxSound(BreakableObjectSound sound, eng::AudioSource* source = nullptr);
  /// Win and Lose play their jingles.
  void PlayFxSound(LevelResult result);
  /// ListAudioCollects[value - 1]; NONE has no clip and is out of range.
  void PlayFxSound(TypeSoundIngame sound);
  /// A value of any other enumeration (or a GameSound/LevelResult/TypeSoundIngame given a source).
  template <typename E>
  requires std::is_enum_v<E>
  void PlayFxSound(E value, eng::AudioSource* source = nullptr) {
    (void)source;
    NotSupported(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
  }
  /// A one-shot of any clip on `source` (fxSound when null).
  void PlayFxSound(const eng::ClipRef& clip, eng::AudioSource* source = nullptr);

  /// BGM fades the music out over kMusicFade seconds, then stops it; Lobby leaves the music to the
  /// next track; Footstep stops the loop; the ticking loops stop clockTickFast; Spin, ClockTick and
  /// RewardClick stop fxSound. The other values have no stop.
  void StopSound(GameSound sound);
  /// Only MineExplode stops (fxSound).
  void StopSound(Other sound);
  /// Win and Lose stop fxSound.
  void StopSound(LevelResult result);
  /// Stops fxSound.
  void StopSound(TypeSoundIngame sound);
  /// A value of any other enumeration.
  template <typename E>
  requires std::is_enum_v<E>
  void StopSound(E value) {
    NotSupported(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
  }

  // [SECTION] Music
  /// Music from AudioBgs[index]; an index outside the list logs and changes nothing.
  void PlayBGM(int index);
  /// Loops `clip` on bgMusic, fading in from silence to bgVol over kMusicFade seconds (a fade
  /// already running is cancelled first). A null clip logs and changes nothing.
  void PlayBGM(const eng::ClipRef& clip);

  // [SECTION] Loops and one-shots
  /// clockTickFast plays `clip` (looping, as the source is set up).
  void PlayClockTick(const eng::ClipRef& clip);
  /// Starts the footstep loop unless it runs; safe to call every frame while moving.
  void PlayFootStep();
  /// Stops the footstep loop; the next PlayFootStep starts it again.
  void StopFootStep();
  /// Stops everything playing on fxSound.
  void StopFxSound();
  /// The button click, on coffinSource (heard under the coffin theme).
  void PlaySoundButton();
  /// One-shots of AudioSpinWheel, AudioReward and AudioOverTime on fxSound.
  void PlaySoundSpin();
  void PlaySoundReward();
  void PlaySoundOverTime();
  /// Same as PlayFxSound(sound).
  void PlaySoundCollectible(TypeSoundIngame sound);

  // [SECTION] Switches
  /// Effects on or off at once: fxSound and fxSoundFootStep at volume 1, or at 0 and muted.
  void SettingFxSound(bool on);
  /// Music on or off at once: bgVol and the music volume become 1 (or 0, muted). A music fade in
  /// progress is settled first so it cannot undo the switch (a fade-out stops the music there).
  void SettingMusic(bool on);

  // [SECTION] Coffin theme
  /// Start (`isPlaying`): after delay / 3 seconds, fade "BGMVol" and "FXVol" to -80 dB over
  /// 2 * delay / 3 seconds (in-sine); when the effects fade ends, coffinSource starts the theme
  /// (rendered then if it never played: the screen is dark at that moment in the game's use).
  /// Stop: both parameters straight back to 0 dB, coffinSource stopped, and a pending start
  /// cancelled. `delay` in seconds, >= 0 (bad values log and count as 0).
  void PlayCoffinTheme(bool isPlaying, float delay);

 protected:
  /// Applies the stored sound and music settings (both on without a PlayerDataManager, logged).
  void Start() override;

 private:
  void OneShot(const eng::ClipRef& clip, eng::AudioSource* source, std::string_view what);
  void StopMusic();
  void StopSource(eng::AudioSource* source);
  eng::Routine CoffinFadeOut(float wait, float fade);
  static void NotSupported(long long value);

  eng::Tween musicFade_;
  bool musicFadeStops_ = false;
  eng::RoutineHandle coffinStart_;
};

}  // namespace game
