// The sound service on the headless audio backend: its play/stop tables and their errors, music
// fades and switches, the footstep loop, the coffin theme's timing and what stays audible under it.
#include "flow/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/sound/sound_manager_template.h"
#include "data/player_data_manager.h"
#include "eng/audio/audio_system.h"
#include "eng/audio/mixer.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/platform/preferences.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "flow/game_state.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

using GameSound = SoundManager::GameSound;
using Other = SoundManager::Other;
using Breakable = SoundManager::BreakableObjectSound;

/// A clip holding one level throughout, so the mixed output tells which clip sounded.
eng::ClipRef Level(const char* name, float value, float seconds = 2.0f) {
  return eng::AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(seconds * 48000), value), 1,
                                   48000);
}

// Each test gets its own world, in-memory settings and a service built from the registered
// template. Sound is judged from the sources' state, the mixer's dB values and the captured
// output, with time moving only through world_.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = eng::KeyValueStore::OpenInMemory();
    ASSERT_TRUE(opened);
    // Preferences is given the address of this member, and store_ is destroyed before world_,
    // which is declared earlier; TearDown therefore uninstalls it first.
    store_.emplace(std::move(opened).Value());
    eng::Preferences::Install(&*store_);
    eng::AudioSettings settings;
    settings.captureOutput = true;
    // Supplies the groups behind BGMVol and FXVol, which the coffin tests read through Db.
    settings.mixer = SoundManager::MixerGroups();
    audio_ = &eng::AudioSystem::Install(world_, settings);
    eng::RoutineSystem::Install(world_);
    eng::TweenSystem::Install(world_);
    data_ = eng::CreateObject("data")->AddComponent<PlayerDataManager>();
    // Has to precede Make, where Instance builds the service from this template.
    RegisterSoundManagerTemplate();
    sound_ = Make();
    ASSERT_NE(sound_, nullptr);
  }
  void TearDown() override {
    // Static, and the footstep test stores a lambda that refers to its own local counter, so it
    // must not outlive the test.
    SoundManager::onFirstFootstep = nullptr;
    eng::Templates::Clear();
    eng::Preferences::Install(nullptr);
  }

  /// A fresh service from the template, its music swapped for short level clips, started.
  SoundManager* Make() {
    // Forgets the current instance so that Instance builds a new one instead of returning the old.
    SoundManager::SetInstance(nullptr);
    SoundManager* s = SoundManager::Instance();
    if (!s) return nullptr;
    SoundData& d = s->soundData;
    d.AudiosLobby = {Level("lobby", 0.1f)};
    d.AudioBgs.clear();
    // The order matters: bg0 is index 0, which BGM must skip, and tug is index 4, the track of
    // BGM_GAME_TUG.
    for (const char* name : {"bg0", "bg1", "bg2", "bg3", "tug"}) d.AudioBgs.emplace_back(Level(name, 0.1f));
    // Silent, so that under the theme PeakOver hears only effects and clicks.
    d.CoffinTheme = eng::AudioClip::Silent("coffin", 4.0f);
    world_.Frame(kDt);
    return s;
  }
  float Db(std::string_view parameter) {
    // Starts at 1, a level no test expects, so a parameter that was not filled in cannot pass for
    // 0 dB.
    float db = 1.0f;
    EXPECT_TRUE(audio_->GetMixer().GetFloat(parameter, db));
    return db;
  }
  /// Loudest sample mixed over the next `seconds`.
  float PeakOver(float seconds) {
    // Drops what was mixed before, so the peak covers just this stretch. The call also moves the
    // world on by `seconds`, which counts in the callers' timing.
    audio_->ClearCapturedOutput();
    world_.Advance(seconds, kDt);
    float peak = 0.0f;
    for (float s : audio_->CapturedOutput()) peak = std::max(peak, std::fabs(s));
    return peak;
  }

  eng::World world_;
  std::optional<eng::KeyValueStore> store_;
  eng::AudioSystem* audio_ = nullptr;
  PlayerDataManager* data_ = nullptr;
  SoundManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, ValuesWithoutARowLogTheirErrorAndPlayNothing) {
  struct Row {
    std::function<void(SoundManager&)> call;
    const char* log;
  };
  // In the out-of-range messages named values appear by name and numbers outside the enum as they
  // are (16, -1, 3). The NONE collectible reports PlayFxSound because PlaySoundCollectible hands
  // over to it.
  const Row rows[] = {
      {[](SoundManager& s) { s.StopSound(GameSound::TimeOver); },
       "SoundManager::StopSound: argument out of range (GameSound TimeOver)"},
      {[](SoundManager& s) { s.StopSound(GameSound::Power_Click); },
       "SoundManager::StopSound: argument out of range (GameSound Power_Click)"},
      {[](SoundManager& s) { s.StopSound(Other::Push); },
       "SoundManager::StopSound: argument out of range (Other Push)"},
      {[](SoundManager& s) { s.PlayFxSound(LevelResult::NotDecided); },
       "SoundManager::PlayFxSound: argument out of range (LevelResult NotDecided)"},
      {[](SoundManager& s) { s.StopSound(LevelResult::NotDecided); },
       "SoundManager::StopSound: argument out of range (LevelResult NotDecided)"},
      {[](SoundManager& s) { s.PlayFxSound(TypeSoundIngame::NONE); },
       "SoundManager::PlayFxSound: argument out of range (TypeSoundIngame NONE)"},
      {[](SoundManager& s) { s.PlaySoundCollectible(TypeSoundIngame::NONE); },
       "SoundManager::PlayFxSound: argument out of range (TypeSoundIngame NONE)"},
      {[](SoundManager& s) { s.PlayFxSound(static_cast<GameSound>(16)); },
       "SoundManager::PlayFxSound: argument out of range (GameSound 16)"},
      {[](SoundManager& s) { s.PlayFxSound(static_cast<Other>(-1)); },
       "SoundManager::PlayFxSound: argument out of range (Other -1)"},
      {[](SoundManager& s) { s.PlayFxSound(static_cast<Breakable>(3)); },
       "SoundManager::PlayFxSound: argument out of range (BreakableObjectSound 3)"},
      {[](SoundManager& s) { s.PlayFxSound(static_cast<TypeSoundIngame>(3)); },
       "SoundManager::PlayFxSound: argument out of range (TypeSoundIngame 3)"},
      {[](SoundManager& s) { s.PlayFxSound(GameState::END_GAME); }, "4 is not supported"},
      {[](SoundManager& s) { s.PlayFxSound(GameSound::Slap, s.fxSound.Get()); }, "12 is not supported"},
      {[](SoundManager& s) { s.StopSound(Breakable::Rock); }, "2 is not supported"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.log);
    eng::LogCapture log;
    row.call(*sound_);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, row.log));
    EXPECT_EQ(log.Records().size(), 1u);
    for (eng::AudioSource* s : {sound_->fxSound.Get(), sound_->bgMusic.Get(), sound_->coffinSource.Get()}) {
      EXPECT_FALSE(s->IsPlaying()) << s->GetObject()->Name();
    }
  }
}

TEST_F(SoundManagerTest, CollectiblesPlayTheListEntryBelowTheirValue) {
  sound_->soundData.ListAudioCollects = {Level("coin", 0.2f, 0.5f), Level("speed", 0.4f, 0.5f)};
  sound_->PlaySoundCollectible(TypeSoundIngame::PICK_COIN);
  const float coin = PeakOver(0.2f);
  // 0.2 s have been played and 0.5 s follow, which outlasts the 0.5 s coin clip; an overlap would
  // add to the second peak.
  world_.Advance(0.5f, kDt);
  sound_->PlayFxSound(TypeSoundIngame::COLLECT_SPEED);
  const float speed = PeakOver(0.2f);
  EXPECT_GT(coin, 0.0f);
  // A ratio cancels the gain common to both: 0.4 / 0.2 = 2 picks out the second list entry.
  EXPECT_NEAR(speed / coin, 2.0f, 1e-3f);
}

TEST_F(SoundManagerTest, OtherSoundsUseTheGivenSourceExceptTheFixedOnes) {
  auto* own = eng::CreateObject("crate")->AddComponent<eng::AudioSource>();
  struct Row {
    std::function<void(SoundManager&)> call;
    bool onOwnSource;
  };
  // Tugging_Win, Player_Fall and HitBed go to the shared source even when given one; GlassBreak is
  // given none and lands there too.
  const Row rows[] = {
      {[own](SoundManager& s) { s.PlayFxSound(Other::Push, own); }, true},
      {[own](SoundManager& s) { s.PlayFxSound(Other::PlayerDie, own); }, true},
      {[own](SoundManager& s) { s.PlayFxSound(Breakable::Wood, own); }, true},
      {[own](SoundManager& s) { s.PlayFxSound(Other::Tugging_Win, own); }, false},
      {[own](SoundManager& s) { s.PlayFxSound(Other::Player_Fall, own); }, false},
      {[own](SoundManager& s) { s.PlayFxSound(Other::HitBed, own); }, false},
      {[](SoundManager& s) { s.PlayFxSound(Other::GlassBreak); }, false},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    // Both sources are silenced first, or a sound left from the previous row would pass for this
    // one's.
    own->Stop();
    sound_->StopFxSound();
    rows[i].call(*sound_);
    EXPECT_EQ(own->IsPlaying(), rows[i].onOwnSource);
    EXPECT_EQ(sound_->fxSound->IsPlaying(), !rows[i].onOwnSource);
  }
}

TEST_F(SoundManagerTest, EveryNewTrackFadesInFromSilenceAndBgmNeverPicksIndexZero) {
  eng::AudioSource& music = *sound_->bgMusic;
  sound_->PlayFxSound(GameSound::BGM);
  world_.Advance(0.5f, kDt);
  EXPECT_GT(music.Volume(), 0.3f);
  sound_->PlayFxSound(GameSound::BGM);
  EXPECT_EQ(music.Volume(), 0.0f) << "a second request restarts from silence";
  // A first fade left running would by now be 1 s old and at full volume; the restarted one is
  // only 0.5 s old.
  world_.Advance(0.5f, kDt);
  EXPECT_LT(music.Volume(), 0.9f) << "the first fade was cancelled, not left to finish";
  world_.Advance(0.5f, kDt);
  EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(music.Loop());

  std::vector<std::string> picked;
  // With four tracks picked evenly, 60 draws miss a given one with a chance of 0.75^60, about 3 in
  // 100 million.
  for (int i = 0; i < 60; ++i) {
    sound_->PlayFxSound(GameSound::BGM);
    picked.push_back(music.Clip()->Name());
  }
  EXPECT_EQ(std::count(picked.begin(), picked.end(), "bg0"), 0);
  for (const char* name : {"bg1", "bg2", "bg3", "tug"})
    EXPECT_GT(std::count(picked.begin(), picked.end(), name), 0) << name;
  sound_->PlayFxSound(GameSound::BGM_GAME_TUG);
  EXPECT_EQ(music.Clip()->Name(), "tug");
}

TEST_F(SoundManagerTest, MusicSwitchHoldsNewTracksSilentAndTurnsThemUpAtOnce) {
  eng::AudioSource& music = *sound_->bgMusic;
  // With music off a track still starts and runs, muted at volume 0, so switching on needs neither
  // a new request nor a frame.
  sound_->SettingMusic(false);
  sound_->PlayFxSound(GameSound::Lobby);
  world_.Advance(0.5f, kDt);
  EXPECT_EQ(music.Volume(), 0.0f);
  EXPECT_TRUE(music.Mute());
  EXPECT_TRUE(music.IsPlaying());
  sound_->SettingMusic(true);
  EXPECT_EQ(music.Volume(), 1.0f);
  EXPECT_FALSE(music.Mute());
  world_.Advance(1.0f, kDt);
  EXPECT_EQ(music.Volume(), 1.0f) << "the fade begun with music off must not pull it back down";

  // The stored settings are applied when a service starts.
  data_->SetMusicSetting(false);
  data_->SetSoundSetting(false);
  // sound_ is gone after this line; the rest of the test uses `again`, whose start reads the
  // settings stored above.
  eng::DestroyImmediate(sound_->GetObject());
  SoundManager* again = Make();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->bgVol, 0.0f);
  EXPECT_TRUE(again->bgMusic->Mute());
  for (eng::AudioSource* s : {again->fxSound.Get(), again->fxSoundFootStep.Get()}) {
    EXPECT_EQ(s->Volume(), 0.0f);
    EXPECT_TRUE(s->Mute());
  }
  again->SettingFxSound(true);
  EXPECT_EQ(again->fxSound->Volume(), 1.0f);
  EXPECT_FALSE(again->fxSoundFootStep->Mute());
}

TEST_F(SoundManagerTest, StoppingLobbyMusicLeavesItButStoppingBgmFadesItOut) {
  eng::AudioSource& music = *sound_->bgMusic;
  sound_->PlayFxSound(GameSound::Lobby);
  world_.Advance(1.1f, kDt);
  sound_->StopSound(GameSound::Lobby);
  world_.Advance(1.5f, kDt);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.Volume(), 1.0f);

  // The lobby track is what is playing: stopping BGM acts on the music source, whichever track it
  // holds. The source still plays at 0.5 s while its volume falls, and has stopped by 1.1 s.
  sound_->StopSound(GameSound::BGM);
  world_.Advance(0.5f, kDt);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_LT(music.Volume(), 1.0f);
  world_.Advance(0.6f, kDt);
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SoundManagerTest, FootstepLoopStartsOnceAndAgainAfterItStops) {
  int reports = 0;
  SoundManager::onFirstFootstep = [&reports] { ++reports; };
  eng::AudioSource& steps = *sound_->fxSoundFootStep;
  for (int i = 0; i < 12; ++i) {
    sound_->PlayFxSound(GameSound::Footstep);
    world_.Frame(kDt);
  }
  EXPECT_TRUE(steps.IsPlaying());
  // 12 frames of 1/60 s make 0.2 s; a restart on each request would leave the position at about
  // one frame, 0.017 s.
  EXPECT_NEAR(steps.Time(), 12 * kDt, 1e-3f) << "restarted while already running";
  EXPECT_EQ(reports, 1);
  sound_->StopFootStep();
  EXPECT_FALSE(steps.IsPlaying());
  EXPECT_FALSE(sound_->isPlayFootStep);
  // With isPlayFootStep cleared, the loop starts anew and counts as a first step again, hence the
  // second report.
  sound_->PlayFootStep();
  EXPECT_TRUE(steps.IsPlaying());
  EXPECT_EQ(reports, 2);
}

TEST_F(SoundManagerTest, CoffinThemeSilencesMusicAndEffectsThenStartsItsSource) {
  // The theme first waits 1/3 s and then fades for 2/3 s, so at 0.3 s both groups are still at 0
  // dB and the source starts at about 1.0 s.
  const float fade = 2.0f / 3.0f;
  sound_->PlayCoffinTheme(true, 1.0f);
  world_.Advance(0.3f, kDt);
  EXPECT_EQ(Db("BGMVol"), 0.0f);
  EXPECT_EQ(Db("FXVol"), 0.0f);
  // Half way through an in-sine fade the level has fallen by 1 - cos(45 degrees) of the way.
  world_.Advance(1.0f / 3.0f + fade / 2.0f - 0.3f, kDt);
  // -80 * (1 - 0.7071) is about -23.4 dB. The level falls by some 2.2 dB a frame here, so the 2.5
  // dB tolerance allows for one frame.
  const float half = -80.0f * (1.0f - std::cos(0.25f * 3.14159265f));
  EXPECT_NEAR(Db("BGMVol"), half, 2.5f);
  EXPECT_NEAR(Db("FXVol"), half, 2.5f);
  EXPECT_FALSE(sound_->coffinSource->IsPlaying());
  world_.Advance(fade / 2.0f - 0.05f, kDt);
  EXPECT_FALSE(sound_->coffinSource->IsPlaying()) << "starts only when the effects fade completes";
  world_.Advance(0.1f, kDt);
  EXPECT_EQ(Db("BGMVol"), -80.0f);
  EXPECT_EQ(Db("FXVol"), -80.0f);
  EXPECT_TRUE(sound_->coffinSource->IsPlaying());
  EXPECT_EQ(sound_->coffinSource->Clip()->Name(), "coffin");

  // Under the theme effects are gone but button clicks are heard.
  sound_->PlayFxSound(Level("slap", 0.5f, 0.2f));
  // Exactly zero: -80 dB as a plain gain would leave 0.5 * 0.0001, so the mixer must treat this
  // level as silence.
  EXPECT_EQ(PeakOver(0.1f), 0.0f);
  sound_->PlaySoundButton();
  EXPECT_GT(PeakOver(0.05f), 0.05f);

  sound_->PlayCoffinTheme(false, 0.0f);
  EXPECT_EQ(Db("BGMVol"), 0.0f);
  EXPECT_EQ(Db("FXVol"), 0.0f);
  EXPECT_FALSE(sound_->coffinSource->IsPlaying());
}

TEST_F(SoundManagerTest, StoppingTheCoffinThemeBeforeItFadesCancelsIt) {
  // 0.2 s falls in the wait before the fade and 0.6 s inside the fade, so a stop is tried in both
  // stages. The second round also starts the theme again on the service that was just stopped.
  for (float stopAt : {0.2f, 0.6f}) {
    SCOPED_TRACE(stopAt);
    sound_->PlayCoffinTheme(true, 1.0f);
    world_.Advance(stopAt, kDt);
    sound_->PlayCoffinTheme(false, 0.0f);
    // Goes well beyond the 1.0 s mark at which a theme left alive would have started its source.
    world_.Advance(1.5f, kDt);
    EXPECT_EQ(Db("BGMVol"), 0.0f);
    EXPECT_EQ(Db("FXVol"), 0.0f);
    EXPECT_FALSE(sound_->coffinSource->IsPlaying());
  }
}

TEST_F(SoundManagerTest, ASecondCopyDestroysItselfAndTheFirstStaysTheInstance) {
  eng::Object* copy = eng::Instantiate("SoundManager");
  ASSERT_NE(copy, nullptr);
  // Gives the copy a frame in which to remove itself; the count then has to be one and the
  // survivor the older service.
  world_.Frame(kDt);
  EXPECT_EQ(world_.FindObjectsOfType<SoundManager>(true).size(), 1u);
  EXPECT_EQ(SoundManager::Instance(), sound_);
}

}  // namespace
}  // namespace game
