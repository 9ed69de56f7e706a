// The sound service: the play and stop tables, music fades, switches and the coffin theme.
//
// [SECTION] Tween helpers
// [SECTION] Errors and picks
// [SECTION] Lifecycle
// [SECTION] Play tables
// [SECTION] Stop tables
// [SECTION] Music
// [SECTION] Loops and one-shots
// [SECTION] Switches
// [SECTION] Coffin theme
#include "flow/sound_manager.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "data/player_data_manager.h"
#include "eng/audio/audio_system.h"
#include "eng/audio/mixer.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/routine/wait.h"
#include "eng/tween/value_tweens.h"

namespace game {

// [SECTION] Tween helpers

eng::Tween TweenVolume(eng::AudioSource* source, float end, float duration) {
  // A null source gives an empty tween after one log line, before any reference to it is captured.
  if (!source) {
    eng::Log::Error("TweenVolume: no source");
    return {};
  }
  // The tween watches the source, so the getter and setter only run while it is alive.
  eng::Ref<eng::AudioSource> ref(source);
  // Passing the source as the tween's target is also what lets PlayBGM and StopMusic end this fade
  // with KillTweensOf on the same source.
  return eng::TweenFloat([ref] { return ref->Volume(); }, [ref](float v) { ref->SetVolume(v); }, end,
                         duration, source);
}

// The target decides who can cancel the fade: CoffinFadeOut passes the sound manager itself, so
// KillTweensOf(this) in PlayCoffinTheme ends both mixer fades together.
eng::Tween TweenMixerFloat(std::string parameter, float endDb, float duration, eng::TweenTarget target) {
  const float end = std::clamp(endDb, eng::Mixer::kMinDb, eng::Mixer::kMaxDb);
  // An unknown parameter is reported once here (by the mixer), not on every step of the fade.
  float startDb = 0.0f;
  eng::Mixer* mixer = SoundManager::AudioMixer();
  // The result is captured once. With an unknown parameter or no mixer, a tween of the same
  // duration is still returned, but its getter gives 0 and its setter does nothing.
  const bool known = mixer != nullptr && mixer->GetFloat(parameter, startDb);
  return eng::TweenFloat(
      [parameter, known] {
        float db = 0.0f;
        // The mixer is looked up again on each step instead of being captured, because the audio
        // system can go away while the fade runs.
        if (eng::Mixer* m = SoundManager::AudioMixer(); m && known) m->GetFloat(parameter, db);
        return db;
      },
      [parameter, known](float db) {
        if (eng::Mixer* m = SoundManager::AudioMixer(); m && known) m->SetFloat(parameter, db);
      },
      end, duration, target);
}

// Only the music and effects groups carry a parameter name, so those two are what TweenMixerFloat
// and SetFloat can move. The unattenuated group has none and is left alone by the coffin fades.
eng::MixerDef SoundManager::MixerGroups() {
  return eng::MixerDef{{
      {"Master", "", "", kFullDb},
      {std::string(kMusicGroup), "Master", std::string(kMusicParameter), kFullDb},
      {std::string(kEffectsGroup), "Master", std::string(kEffectsParameter), kFullDb},
      {std::string(kUnattenuatedGroup), "Master", "", kFullDb},
  }};
}

eng::Mixer* SoundManager::AudioMixer() {
  eng::AudioSystem* audio = eng::AudioSystem::Get();
  return audio ? &audio->GetMixer() : nullptr;
}

// [SECTION] Errors and picks

namespace {

using GameSound = SoundManager::GameSound;
using Other = SoundManager::Other;
using BreakableObjectSound = SoundManager::BreakableObjectSound;

// Describe indexes these name tables by the enumerator's numeric value, so entries must stay in
// enumeration order. A new enumerator needs its name at the matching position.
constexpr std::array kGameSoundNames = {"BGM",       "Footstep",    "Spin",           "Lobby",
                                        "ClockTick", "RewardClick", "ClockTickFast",  "ClockTickFaster",
                                        "TimeOver",  "TimeBonus",   "BGM_GAME_TUG",   "Tap_Tug",
                                        "Slap",      "MarbleThrow", "Marble_Landing", "Power_Click"};
constexpr std::array kOtherNames = {"MineExplode", "PuddleFall", "Push",           "PushFall", "Saw",
                                    "Spike_Down",  "Spike_Up",   "KnifePickedPup", "Tugging",  "Tugging_Win",
                                    "Player_Fall", "GlassBreak", "GlassLanding",   "Jump",     "KnifeAttack",
                                    "PlayerDie",   "HitBed"};
// The size of this table is also the upper bound PlayFxSound uses to accept a breakable material.
constexpr std::array kBreakableNames = {"Metal", "Wood", "Rock"};
constexpr std::array kLevelResultNames = {"NotDecided", "Win", "Lose"};
// StopSound takes its valid range from the size of this table, so adding or removing a name
// changes which values it accepts.
constexpr std::array kTypeSoundIngameNames = {"NONE", "PICK_COIN", "COLLECT_SPEED"};

/// "GameSound TimeOver", or the number for a value outside the enumeration.
template <typename E, size_t N>
std::string Describe(const char* type, E value, const std::array<const char*, N>& names) {
  const int i = static_cast<int>(value);
  // The sign is tested before the cast, since a negative number would turn into a huge size_t.
  // Breakable value 1 gives "BreakableObjectSound Wood", while 7 gives "BreakableObjectSound 7".
  if (i >= 0 && static_cast<size_t>(i) < N) return fmt::format("{} {}", type, names[static_cast<size_t>(i)]);
  return fmt::format("{} {}", type, i);
}

std::string Describe(GameSound v) {
  return Describe("GameSound", v, kGameSoundNames);
}
std::string Describe(Other v) {
  return Describe("Other", v, kOtherNames);
}
std::string Describe(BreakableObjectSound v) {
  return Describe("BreakableObjectSound", v, kBreakableNames);
}
std::string Describe(LevelResult v) {
  return Describe("LevelResult", v, kLevelResultNames);
}
std::string Describe(TypeSoundIngame v) {
  return Describe("TypeSoundIngame", v, kTypeSoundIngameNames);
}

// All PlayFxSound overloads report under the same call name; the type word that Describe puts
// before the value tells them apart in the log.
template <typename E>
void OutOfRange(const char* call, E value) {
  eng::Log::Error("SoundManager::{}: argument out of range ({})", call, Describe(value));
}

// The two ClipOf overloads let Pick and At work on lists of ready clips and of lazy ones alike.
const eng::ClipRef& ClipOf(const eng::ClipRef& clip) {
  return clip;
}
// Rendering happens here, and only for the entry that was chosen; the other lazy entries of the
// list stay unrendered.
const eng::ClipRef& ClipOf(const LazyClip& clip) {
  return clip.Get();
}

/// A random entry of `list` from index `first` on; null (logged) when there is none.
template <typename List>
const eng::ClipRef& Pick(const List& list, int first, std::string_view listName) {
  // The result is returned by reference, so the null clip has to outlive the call.
  static const eng::ClipRef kNone;
  const int size = static_cast<int>(list.size());
  // A list can hold entries and still have nothing to offer: one entry with first 1 leaves no
  // candidate.
  if (size <= first) {
    eng::Log::Error("SoundManager: {} has no clip to pick from index {} ({} entries)", listName, first, size);
    return kNone;
  }
  // With first 1 and five entries the index must come out as 1 to 4, which relies on Range leaving
  // out its upper bound.
  return ClipOf(list[static_cast<size_t>(eng::Random::Global().Range(first, size))]);
}

/// Entry `index` of `list`; null (logged) when outside it.
template <typename List>
const eng::ClipRef& At(const List& list, int index, std::string_view listName) {
  static const eng::ClipRef kNone;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    eng::Log::Error("SoundManager: {} has no entry {} ({} entries)", listName, index, list.size());
    return kNone;
  }
  return ClipOf(list[static_cast<size_t>(index)]);
}

}  // namespace

void SoundManager::NotSupported(long long value) {
  eng::Log::Error("{} is not supported", value);
}

// [SECTION] Lifecycle

SoundManager::SoundManager() {
  SetCallbacks(0);
}

void SoundManager::Start() {
  // Awake sets isDestroy on a surplus copy, which must not log or apply the settings a second time
  // before it goes.
  if (isDestroy) return;
  if (!eng::AudioSystem::Get())
    eng::Log::Error("SoundManager::Start: no audio system; nothing will be heard");
  // An incomplete table is reported but does not stop the service: filled slots still play, and
  // each empty one is logged again when it is asked for.
  if (const std::vector<std::string> missing = soundData.Missing(); !missing.empty()) {
    eng::Log::Error("SoundManager::Start: clip table incomplete: {}", fmt::join(missing, ", "));
  }
  bool soundOn = true;
  bool musicOn = true;
  if (auto* data = eng::World::Current()->FindObjectOfType<PlayerDataManager>(true)) {
    soundOn = data->GetSoundSetting();
    musicOn = data->GetMusicSetting();
  } else {
    eng::Log::Warning("SoundManager::Start: no PlayerDataManager; sound and music stay on");
  }
  SettingFxSound(soundOn);
  // This also sets bgVol, the level that later PlayBGM fades rise to.
  SettingMusic(musicOn);
  isPlayFootStep = false;
}

// [SECTION] Play tables

void SoundManager::PlayFxSound(GameSound sound) {
  const SoundData& d = soundData;
  switch (sound) {
    case GameSound::BGM:
      // Index 0 has its own role and is never picked at random.
      if (const eng::ClipRef& clip = Pick(d.AudioBgs, 1, "AudioBgs")) PlayBGM(clip);
      return;
    case GameSound::Footstep:
      PlayFootStep();
      return;
    case GameSound::Spin:
      return OneShot(d.AudioSpinWheel, nullptr, "AudioSpinWheel");
    case GameSound::Lobby:
      if (const eng::ClipRef& clip = Pick(d.AudiosLobby, 0, "AudiosLobby")) PlayBGM(clip);
      return;
    case GameSound::ClockTick:
      return OneShot(d.AudioClockTick, nullptr, "AudioClockTick");
    case GameSound::RewardClick:
      return OneShot(d.AudioRewardClick, nullptr, "AudioRewardClick");
    case GameSound::ClockTickFast:
      // The fast ticks have a source of their own, so StopSound can end them without cutting off
      // the effects on fxSound. The plain ClockTick does go through fxSound.
      return PlayClockTick(d.AudioClockTickFast);
    case GameSound::ClockTickFaster:
      return PlayClockTick(d.AudioClockTickFaster);
    case GameSound::TimeOver:
      return OneShot(d.AudioTimeOver, nullptr, "AudioTimeOver");
    case GameSound::TimeBonus:
      return OneShot(d.AudioMoreTime, nullptr, "AudioMoreTime");
    case GameSound::BGM_GAME_TUG:
      // At logs a list that is too short and returns null, in which case the music already playing
      // carries on.
      if (const eng::ClipRef& clip = At(d.AudioBgs, 4, "AudioBgs")) PlayBGM(clip);
      return;
    case GameSound::Tap_Tug:
      return OneShot(d.AudioTapTug, nullptr, "AudioTapTug");
    case GameSound::Slap:
      return OneShot(d.AudioSlap, nullptr, "AudioSlap");
    case GameSound::MarbleThrow:
      return OneShot(d.AudioMarbleThrow, nullptr, "AudioMarbleThrow");
    case GameSound::Marble_Landing:
      return OneShot(d.AudioMarbleLanding, nullptr, "AudioMarbleLanding");
    case GameSound::Power_Click:
      return OneShot(d.AudioPowerClick, nullptr, "AudioPowerClick");
  }
  // Every case above returns, so only a value that matches no enumerator gets here.
  OutOfRange("PlayFxSound", sound);
}

// A null source means the shared fxSound, as resolved in OneShot. A few cases pass null themselves
// and so ignore the caller's source.
void SoundManager::PlayFxSound(Other sound, eng::AudioSource* source) {
  const SoundData& d = soundData;
  switch (sound) {
    case Other::MineExplode:
      return OneShot(d.AudioMineExplode, source, "AudioMineExplode");
    case Other::PuddleFall:
      return OneShot(d.AudioPuddleFall, source, "AudioPuddleFall");
    case Other::Push:
      return OneShot(d.Push, source, "Push");
    case Other::PushFall:
      return OneShot(d.PushFall, source, "PushFall");
    case Other::Saw:
      return OneShot(d.SawHit, source, "SawHit");
    case Other::Spike_Down:
      return OneShot(d.SpikeDown, source, "SpikeDown");
    case Other::Spike_Up:
      return OneShot(d.SpikeUp, source, "SpikeUp");
    case Other::KnifePickedPup:
      return OneShot(d.KnifePickedUp, source, "KnifePickedUp");
    case Other::Tugging:
      return OneShot(d.AudioTugging, source, "AudioTugging");
    case Other::Tugging_Win:
      return OneShot(d.AudioTugWin, nullptr, "AudioTugWin");
    case Other::Player_Fall:
      if (const eng::ClipRef& clip = Pick(d.AudioPlayerFalls, 0, "AudioPlayerFalls"))
        OneShot(clip, nullptr, "AudioPlayerFalls");
      return;
    case Other::GlassBreak:
      return OneShot(d.GlassBreak, source, "GlassBreak");
    case Other::GlassLanding:
      return OneShot(d.GlassLanding, source, "GlassLanding");
    case Other::Jump:
      return OneShot(d.Jump, source, "Jump");
    case Other::KnifeAttack:
      return OneShot(d.KnifeAttack, source, "KnifeAttack");
    case Other::PlayerDie:
      if (const eng::ClipRef& clip = Pick(d.AudioPlayerDie, 0, "AudioPlayerDie"))
        OneShot(clip, source, "AudioPlayerDie");
      return;
    case Other::HitBed:
      return OneShot(d.HitBedSound, nullptr, "HitBedSound");
  }
  OutOfRange("PlayFxSound", sound);
}

void SoundManager::PlayFxSound(BreakableObjectSound sound, eng::AudioSource* source) {
  const int i = static_cast<int>(sound);
  // Checking the enumerator first keeps two errors apart: a bad argument is reported here, a clip
  // list that is too short is reported by At.
  if (i < 0 || i >= static_cast<int>(kBreakableNames.size())) return OutOfRange("PlayFxSound", sound);
  if (const eng::ClipRef& clip = At(soundData.BreakableObjectSounds, i, "BreakableObjectSounds")) {
    OneShot(clip, source, "BreakableObjectSounds");
  }
}

void SoundManager::PlayFxSound(LevelResult result) {
  switch (result) {
    case LevelResult::Win:
      return OneShot(soundData.AudioWin, nullptr, "AudioWin");
    case LevelResult::Lose:
      return OneShot(soundData.AudioLose, nullptr, "AudioLose");
    case LevelResult::NotDecided:
      // An undecided level has no sound, so it leaves the switch and is reported like an invalid
      // value.
      break;
  }
  OutOfRange("PlayFxSound", result);
}

void SoundManager::PlayFxSound(TypeSoundIngame sound) {
  // NONE has no clip: the collect list starts at PICK_COIN.
  if (sound != TypeSoundIngame::PICK_COIN && sound != TypeSoundIngame::COLLECT_SPEED) {
    return OutOfRange("PlayFxSound", sound);
  }
  // The list has no slot for NONE, hence the shift by one: PICK_COIN (1) reads entry 0 and
  // COLLECT_SPEED (2) reads entry 1.
  if (const eng::ClipRef& clip =
          At(soundData.ListAudioCollects, static_cast<int>(sound) - 1, "ListAudioCollects")) {
    OneShot(clip, nullptr, "ListAudioCollects");
  }
}

void SoundManager::PlayFxSound(const eng::ClipRef& clip, eng::AudioSource* source) {
  OneShot(clip, source, "given clip");
}

// Every one-shot ends up here. The last argument only names the clip in the log, and when both
// clip and source are missing the message mentions the clip.
void SoundManager::OneShot(const eng::ClipRef& clip, eng::AudioSource* source, std::string_view what) {
  eng::AudioSource* target = source ? source : fxSound.Get();
  if (!clip || !target) {
    eng::Log::Error("SoundManager::PlayFxSound: no {} ({})", clip ? "source" : "clip", what);
    return;
  }
  target->PlayOneShot(clip);
}

// [SECTION] Stop tables

void SoundManager::StopSound(GameSound sound) {
  switch (sound) {
    case GameSound::BGM:
      return StopMusic();
    case GameSound::Footstep:
      return StopFootStep();
    case GameSound::Spin:
    case GameSound::ClockTick:
    case GameSound::RewardClick:
      // There is no stop for a single clip: the shared effects source is stopped as a whole,
      // whichever of these three sounds was named.
      return StopFxSound();
    case GameSound::Lobby:
      // The next track replaces the lobby music.
      return;
    case GameSound::ClockTickFast:
    case GameSound::ClockTickFaster:
      // Both speeds play on this one source, so naming either of them stops whichever is running.
      return StopSource(clockTickFast.Get());
    default:
      break;
  }
  OutOfRange("StopSound", sound);
}

void SoundManager::StopSound(Other sound) {
  // This reaches fxSound only; an explosion played on a source the caller supplied has to be
  // stopped through that source.
  if (sound == Other::MineExplode) return StopFxSound();
  OutOfRange("StopSound", sound);
}

void SoundManager::StopSound(LevelResult result) {
  if (result == LevelResult::Win || result == LevelResult::Lose) return StopFxSound();
  OutOfRange("StopSound", result);
}

void SoundManager::StopSound(TypeSoundIngame sound) {
  const int i = static_cast<int>(sound);
  // Unlike the play overload, this accepts NONE (0), which stops the effects source just like the
  // two collect sounds.
  if (i < 0 || i >= static_cast<int>(kTypeSoundIngameNames.size())) return OutOfRange("StopSound", sound);
  StopFxSound();
}

void SoundManager::StopSource(eng::AudioSource* source) {
  if (source) source->Stop();
}

// [SECTION] Music

void SoundManager::PlayBGM(int index) {
  if (const eng::ClipRef& clip = At(soundData.AudioBgs, index, "AudioBgs")) PlayBGM(clip);
}

void SoundManager::PlayBGM(const eng::ClipRef& clip) {
  // Both are checked before anything is touched, so a failed call leaves the current track and its
  // fade as they were.
  if (!clip || !bgMusic) {
    eng::Log::Error("SoundManager::PlayBGM: no {}", clip ? "music source" : "clip");
    return;
  }
  bgMusic->SetClip(clip);
  bgMusic->SetLoop(true);
  bgMusic->SetVolume(0.0f);
  // The old fade must end before the new one is made, because this call would kill the new one
  // too. It also cancels a pending StopMusic, whose completion would otherwise stop the new track.
  eng::KillTweensOf(bgMusic.Get());
  // With music switched off bgVol is 0, so the track runs silently and SettingMusic(true) can make
  // it audible without restarting it.
  musicFade_ = TweenVolume(bgMusic.Get(), bgVol, kMusicFade);
  musicFadeStops_ = false;
  bgMusic->Play();
}

void SoundManager::StopMusic() {
  if (!bgMusic) return;
  eng::KillTweensOf(bgMusic.Get());
  // The callback holds its own reference to the source instead of the manager, and checks it,
  // since the source may be destroyed during the fade.
  eng::Ref<eng::AudioSource> music = bgMusic;
  musicFade_ = TweenVolume(bgMusic.Get(), 0.0f, kMusicFade).OnComplete([music] {
    if (music) music->Stop();
  });
  // Tells SettingMusic that the running fade was meant to end in a stop, which it must then carry
  // out itself if it kills the fade.
  musicFadeStops_ = true;
}

// [SECTION] Loops and one-shots

void SoundManager::PlayClockTick(const eng::ClipRef& clip) {
  if (!clip || !clockTickFast) {
    eng::Log::Error("SoundManager::PlayClockTick: no {}", clip ? "source" : "clip");
    return;
  }
  // Setting the clip replaces the previous one, so going from fast to faster ticks needs no
  // separate stop.
  clockTickFast->SetClip(clip);
  clockTickFast->Play();
}

void SoundManager::PlayFootStep() {
  // Calls made while footsteps are running do nothing, so the sound is not restarted on every
  // step. StopFootStep clears the flag and allows the next start.
  if (isPlayFootStep) return;
  isPlayFootStep = true;
  if (fxSoundFootStep) fxSoundFootStep->Play();
  // Runs each time footsteps go from stopped to started, not just once per session, and even when
  // there is no footstep source.
  if (onFirstFootstep) onFirstFootstep();
}

void SoundManager::StopFootStep() {
  StopSource(fxSoundFootStep.Get());
  isPlayFootStep = false;
}

void SoundManager::StopFxSound() {
  StopSource(fxSound.Get());
}

void SoundManager::PlaySoundButton() {
  // The click plays on the coffin source; OneShot falls back to fxSound when that source is
  // missing.
  OneShot(soundData.AudioClickBtn, coffinSource.Get(), "AudioClickBtn");
}
void SoundManager::PlaySoundSpin() {
  OneShot(soundData.AudioSpinWheel, nullptr, "AudioSpinWheel");
}
void SoundManager::PlaySoundReward() {
  OneShot(soundData.AudioReward, nullptr, "AudioReward");
}
void SoundManager::PlaySoundOverTime() {
  OneShot(soundData.AudioOverTime, nullptr, "AudioOverTime");
}
void SoundManager::PlaySoundCollectible(TypeSoundIngame sound) {
  PlayFxSound(sound);
}

// [SECTION] Switches

void SoundManager::SettingFxSound(bool on) {
  // Only the two sources owned by the service are switched; sources that callers hand to
  // PlayFxSound keep their own volume and mute state.
  for (eng::AudioSource* source : {fxSound.Get(), fxSoundFootStep.Get()}) {
    if (!source) continue;
    source->SetVolume(on ? 1.0f : 0.0f);
    source->SetMute(!on);
  }
}

void SoundManager::SettingMusic(bool on) {
  // Stored before the source check, so the choice is kept even without a music source and applies
  // to the next PlayBGM.
  bgVol = on ? 1.0f : 0.0f;
  if (!bgMusic) return;
  // A fade still heading for the old volume would undo the switch: end it here.
  if (musicFade_.IsActive()) {
    musicFade_.Kill();
    // Killing the fade drops its completion callback, so the stop is done here. Without it,
    // switching music on halfway through StopMusic would bring the ending track back at full
    // volume.
    if (musicFadeStops_) bgMusic->Stop();
  }
  bgMusic->SetVolume(bgVol);
  bgMusic->SetMute(!on);
}

// [SECTION] Coffin theme

void SoundManager::PlayCoffinTheme(bool isPlaying, float delay) {
  // Each call first cancels a start that is still waiting and any mixer fades under way, so a
  // repeated call begins again and a stop call cannot be overtaken by an earlier start.
  eng::StopRoutine(coffinStart_);
  eng::KillTweensOf(this);
  if (!isPlaying) {
    if (eng::Mixer* mixer = AudioMixer()) {
      // The fades may have left both groups silent, or partly lowered if cut short, so their
      // levels are put back at once, without a fade.
      mixer->SetFloat(kMusicParameter, kFullDb);
      mixer->SetFloat(kEffectsParameter, kFullDb);
    }
    StopSource(coffinSource.Get());
    return;
  }
  // The negated comparison also catches NaN, which fails every comparison; isfinite then rules out
  // infinity.
  if (!(delay >= 0.0f) || !std::isfinite(delay)) {
    eng::Log::Error("SoundManager::PlayCoffinTheme: delay must be a number >= 0 ({}); using 0", delay);
    delay = 0.0f;
  }
  // One third of the delay is waiting and two thirds are fading, so the theme starts when the full
  // delay is over. A delay of 6 waits 2 seconds, fades for 4 and starts the theme at 6.
  const float t = delay / 3.0f;
  coffinStart_ = eng::StartRoutine(this, CoffinFadeOut(t, 2.0f * t));
}

// Runs as a routine of the manager; PlayCoffinTheme keeps its handle in coffinStart_ so that it
// can be stopped during the wait. Once the fades exist, killing the manager's tweens is what
// cancels the start.
eng::Routine SoundManager::CoffinFadeOut(float wait, float fade) {
  co_await eng::WaitSeconds(wait);
  TweenMixerFloat(std::string(kMusicParameter), kSilentDb, fade, this).SetEase(eng::Ease::InSine);
  // Both fades have the same length, so the completion is attached to one of them only and the
  // theme starts once.
  TweenMixerFloat(std::string(kEffectsParameter), kSilentDb, fade, this)
      .SetEase(eng::Ease::InSine)
      .OnComplete([this] {
        if (!coffinSource) return;
        // The theme is rendered here on first use. A clip already set on the source is kept, so
        // later starts skip this step.
        if (!coffinSource->Clip()) coffinSource->SetClip(soundData.CoffinTheme.Get());
        coffinSource->Play();
      });
}

}  // namespace game
