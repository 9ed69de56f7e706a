// Audio sources under the headless backend: play time, pitch, looping, pause, one-shots, routing,
// placement in 3D and the mixed output.
#include "eng/audio/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/audio/audio_listener.h"
#include "eng/audio/audio_system.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "test_mixer.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Members are initialised in declaration order, so world has to stay above audio: Install needs a
// constructed world to return the reference from.
struct Rig {
  explicit Rig(eng::AudioSettings settings = {})
      : audio(eng::AudioSystem::Install(world, test::WithTestMixer(std::move(settings)))) {}
  eng::World world;
  eng::AudioSystem& audio;
  eng::AudioSource* Source(const char* name = "source") {
    return eng::CreateObject(name)->AddComponent<eng::AudioSource>();
  }
  /// Frames until the source stops playing (at most `limit`).
  int FramesUntilSilent(const eng::AudioSource& s, int limit = 600) {
    // Counts from 1, so the result is the number of frames run, including the one on which the
    // source fell silent. A source that is already silent gives 1, and one still playing after
    // `limit` frames gives -1.
    for (int i = 1; i <= limit; ++i) {
      world.Frame(kDt);
      if (!s.IsPlaying()) return i;
    }
    return -1;
  }
};

eng::ClipRef Constant(float seconds, float value) {
  // One channel at 48 kHz, so 1.0 s makes 48000 equal samples. With a constant signal, any level
  // read from the output is simply the value times the gain.
  return eng::AudioClip::FromFloat("dc", std::vector<float>(static_cast<size_t>(seconds * 48000), value), 1,
                                   48000);
}

TEST(AudioSource, PlaysForTheClipLengthScaledByPitch) {
  struct Row {
    float seconds;
    float pitch;
    int clipRate;
    int frames;
  };
  // 0.5 s at 60 frames a second ends on frame 30; half pitch takes twice as long; a 24 kHz clip is
  // resampled to the output rate without changing its length.
  const Row rows[] = {
      {0.5f, 1.0f, 48000, 30}, {0.5f, 0.5f, 48000, 60}, {0.5f, 2.0f, 48000, 15}, {1.0f, 1.0f, 24000, 60}};
  // The expected count is seconds / pitch * 60: 0.5 s at pitch 0.5 lasts 1 s, or 60 frames. Each
  // row gets its own rig, so no voice or clock carries over.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pitch);
    Rig rig;
    auto* s = rig.Source();
    s->SetClip(eng::AudioClip::Silent("c", r.seconds, 1, r.clipRate));
    s->SetPitch(r.pitch);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(rig.FramesUntilSilent(*s), r.frames);
    EXPECT_EQ(s->Time(), 0.0f) << "a finished clip rewinds";
  }
}

TEST(AudioSource, RunsOnUnscaledTimeAndPauseHoldsThePosition) {
  Rig rig;
  auto* s = rig.Source();
  s->SetClip(eng::AudioClip::Silent("c", 2.0f));
  s->Play();
  // Game time now stands still while frames keep coming, so any progress in the source has to come
  // from unscaled time.
  eng::Time::SetTimeScale(0.0f);
  rig.world.Advance(0.5f, kDt);
  EXPECT_NEAR(s->Time(), 0.5f, 1e-3f) << "a paused game does not pause sound";
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  rig.world.Advance(0.5f, kDt);
  EXPECT_NEAR(s->Time(), 0.5f, 1e-3f);
  s->UnPause();
  rig.world.Advance(0.25f, kDt);
  EXPECT_NEAR(s->Time(), 0.75f, 1e-3f);
  // Seeking to 1.9 s in a 2.0 s clip leaves 0.1 s, which the 0.2 s advance below runs past.
  s->SetTime(1.9f);
  rig.world.Advance(0.2f, kDt);
  EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioSource, LoopingWrapsTimeAndStopsOnlyWhenToldOrLoopIsCleared) {
  Rig rig;
  auto* s = rig.Source();
  s->SetClip(eng::AudioClip::Silent("c", 0.5f));
  s->SetLoop(true);
  s->Play();
  // 1.25 s through a 0.5 s clip is two full passes plus 0.25 s, the time expected below.
  rig.world.Advance(1.25f, kDt);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.25f, 1e-3f);
  // Clearing the loop does not cut the pass under way: from 0.25 s the remaining 0.25 s takes 15
  // frames.
  s->SetLoop(false);
  EXPECT_EQ(rig.FramesUntilSilent(*s), 15) << "the last quarter second plays out";
}

TEST(AudioSource, OneShotsLayerOnTopAndStopEndsEverything) {
  Rig rig;
  auto* s = rig.Source();
  s->PlayOneShot(eng::AudioClip::Silent("a", 0.25f));
  s->PlayOneShot(eng::AudioClip::Silent("b", 0.5f));
  EXPECT_TRUE(s->IsPlaying());
  // The new clip is set but not played. If setting it started it, the source would stay busy for 5
  // s and the 12-frame count below would fail.
  s->SetClip(eng::AudioClip::Silent("music", 5.0f));
  rig.world.Advance(0.3f, kDt);
  EXPECT_TRUE(s->IsPlaying()) << "changing the clip leaves one-shots alone";
  // "a" ended at 0.25 s, and "b" has 0.5 - 0.3 = 0.2 s left, which is 12 frames.
  EXPECT_EQ(rig.FramesUntilSilent(*s), 12);
  s->PlayOneShot(eng::AudioClip::Silent("c", 1.0f));
  // Puts a one-shot and the main clip in play together, so Stop has both kinds to end.
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioSource, DisablingStopsAndAnInactiveSourceRefusesToPlay) {
  Rig rig;
  auto* s = rig.Source("crate");
  s->SetClip(eng::AudioClip::Silent("c", 1.0f));
  s->Play();
  s->GetObject()->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  // Capture starts just before the refused Play, so the message has to come from that call or
  // later.
  eng::LogCapture log;
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(
      log.Contains("AudioSource::Play: the source on 'crate' is disabled, inactive or has no audio system"));
  s->GetObject()->SetActive(true);
  // Set after the object is active again, so the disable and enable pair below is what triggers
  // the playback.
  s->SetPlayOnAwake(true);
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->IsPlaying()) << "play-on-awake plays on every enable";
}

TEST(AudioSource, PlayClipAtPointRemovesItsObjectWhenTheSoundEnds) {
  Rig rig;
  // Held as a Ref because the source is destroyed during the test: the Ref then tests false, where
  // a raw pointer would dangle.
  eng::Ref<eng::AudioSource> s =
      eng::AudioSource::PlayClipAtPoint(eng::AudioClip::Silent("boom", 0.2f), {1, 2, 3});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SpatialBlend(), 1.0f);
  EXPECT_EQ(s->GetTransform()->Position(), eng::Vec3(1, 2, 3));
  rig.world.Advance(0.1f, kDt);
  EXPECT_TRUE(s);
  // Brings the total to 0.25 s, past the 0.2 s clip, so the object should be gone.
  rig.world.Advance(0.15f, kDt);
  EXPECT_FALSE(s);
}

TEST(AudioSource, TheOldestVoiceIsCutPastTheLimit) {
  eng::AudioSettings settings;
  settings.maxVoices = 2;
  Rig rig(settings);
  auto* a = rig.Source("a");
  auto* b = rig.Source("b");
  a->PlayOneShot(eng::AudioClip::Silent("1", 1.0f));
  b->PlayOneShot(eng::AudioClip::Silent("2", 1.0f));
  eng::LogCapture log;
  // The third voice exceeds the limit of 2. The limit is shared by all sources: the voice cut is
  // the oldest, on `a`, although `b` made the request, and it is cut before another frame runs.
  b->PlayOneShot(eng::AudioClip::Silent("3", 1.0f));
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  rig.world.Frame(kDt);
  EXPECT_EQ(rig.audio.ActiveVoiceCount(), 2);
  EXPECT_EQ(log.Count("AudioSystem: more than 2 voices at once; the oldest sounds are cut"), 1);
}

// [SECTION] Mixed output

struct OutputRig : Rig {
  // Static because it runs to build the argument for the Rig base, before any part of this object
  // exists.
  static eng::AudioSettings Capture() {
    eng::AudioSettings s;
    s.captureOutput = true;
    return s;
  }
  OutputRig() : Rig(Capture()) {}
  /// A source looping a constant signal, set up by `configure`, played, and mixed for one frame.
  template <typename F>
  eng::AudioSource* MixConstant(float value, F&& configure) {
    auto* s = Source();
    s->SetClip(Constant(1.0f, value));
    s->SetLoop(true);
    // Runs after the defaults and before Play, so a caller can override anything set above, even
    // the clip, and the first mixed block already uses its settings.
    configure(*s);
    s->Play();
    world.Frame(kDt);
    return s;
  }
  /// Left and right of the last mixed frame.
  std::pair<float, float> Last() {
    // Samples are interleaved left, right, so the last two floats are the final pair. At least one
    // frame must have been mixed, or the indices wrap below zero. Reading the end of the block
    // also means any gain ramp within it has finished.
    const auto& out = audio.CapturedOutput();
    return {out[out.size() - 2], out[out.size() - 1]};
  }
};

TEST(AudioOutput, VolumeGroupsAndMutesScaleTheSignal) {
  struct Row {
    const char* what;
    const char* group;
    float volume;
    const char* parameter;
    float db;
    bool mute;
    float expect;
  };
  // Expected level is 0.5 * volume * 10^(dB / 20). At -6.0206 dB the factor is 0.5, giving 0.25;
  // at -20 dB it is 0.1, giving 0.05; at -80 dB the result is 0.00005, which the 1e-4 tolerance
  // accepts as zero.
  const Row rows[] = {
      {"plain", "", 1.0f, "EffectsVol", 0.0f, false, 0.5f},
      {"half volume", "Effects", 0.5f, "EffectsVol", 0.0f, false, 0.25f},
      {"effects at -6 dB", "Effects", 1.0f, "EffectsVol", -6.0206f, false, 0.25f},
      {"effects at -80 dB", "Effects", 1.0f, "EffectsVol", -80.0f, false, 0.0f},
      {"UI ignores the effects fader", "Interface", 1.0f, "EffectsVol", -80.0f, false, 0.5f},
      {"music fader", "Songs", 1.0f, "SongsVol", -20.0f, false, 0.05f},
      {"muted", "Effects", 1.0f, "EffectsVol", 0.0f, true, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    OutputRig rig;
    ASSERT_TRUE(rig.audio.GetMixer().SetFloat(r.parameter, r.db));
    rig.MixConstant(0.5f, [&](eng::AudioSource& s) {
      s.SetVolume(r.volume);
      s.SetMute(r.mute);
      s.SetOutputGroup(r.group);
    });
    EXPECT_NEAR(rig.Last().first, r.expect, 1e-4f);
    EXPECT_NEAR(rig.Last().second, r.expect, 1e-4f);
  }
}

TEST(AudioOutput, OnlyMixingRendersAClipMadeOnDemand) {
  // Returns a new clip per call, so rendering `heard` cannot mark `unheard` as rendered. 4800
  // samples at 48 kHz last 0.1 s, longer than the single frame played.
  const auto lazy = [] {
    return eng::AudioClip::Deferred("lazy", 1, 48000, 4800, [] { return std::vector<float>(4800, 0.5f); });
  };
  Rig quiet;
  auto* s = quiet.Source();
  const eng::ClipRef unheard = lazy();
  s->SetClip(unheard);
  s->Play();
  quiet.world.Frame(kDt);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_GT(s->Time(), 0.0f);
  EXPECT_FALSE(unheard->IsRendered()) << "playback without output never needs the samples";

  OutputRig loud;
  const eng::ClipRef heard = lazy();
  // The constant clip is silent and is replaced before Play, so the 0.5 measured below can come
  // only from the deferred samples.
  loud.MixConstant(0.0f, [&](eng::AudioSource& source) { source.SetClip(heard); });
  EXPECT_TRUE(heard->IsRendered());
  EXPECT_NEAR(loud.Last().first, 0.5f, 1e-4f);
}

TEST(AudioOutput, GainChangesRampAcrossOneBlockWithoutAJump) {
  OutputRig rig;
  auto* s = rig.MixConstant(1.0f, [](eng::AudioSource&) {});
  // The captured output grows with every frame, so its size now is the index where the next block
  // will begin.
  const size_t firstBlock = rig.audio.CapturedOutput().size();
  s->SetVolume(0.0f);
  rig.world.Frame(kDt);
  const auto& out = rig.audio.CapturedOutput();
  EXPECT_NEAR(out[firstBlock], 1.0f, 0.01f) << "the change starts where the last block ended";
  // Halfway through the block a linear ramp from 1 to 0 stands at 0.5. Left and right are equal
  // here, so it does not matter which channel the index lands on.
  EXPECT_NEAR(out[firstBlock + (out.size() - firstBlock) / 2], 0.5f, 0.01f);
  EXPECT_NEAR(rig.Last().first, 0.0f, 1e-6f);
}

TEST(AudioOutput, PlacementFadesWithDistanceAndPansToTheSide) {
  struct Row {
    const char* what;
    eng::Vec3 position;
    eng::AudioRolloff rolloff;
    float blend;
    float left, right;
  };
  // Listener at the origin facing +Z (its right is +X); min distance 1, max distance 21.
  const Row rows[] = {
      {"inside the min distance", {0, 0, 0.5f}, eng::AudioRolloff::Logarithmic, 1.0f, 1.0f, 1.0f},
      {"log at 4 units ahead", {0, 0, 4}, eng::AudioRolloff::Logarithmic, 1.0f, 0.25f, 0.25f},
      {"log held past the max",
       {0, 0, 1000},
       eng::AudioRolloff::Logarithmic,
       1.0f,
       1.0f / 21.0f,
       1.0f / 21.0f},
      {"linear, right side", {11, 0, 0}, eng::AudioRolloff::Linear, 1.0f, 0.0f, 0.5f},
      {"linear, left side", {-11, 0, 0}, eng::AudioRolloff::Linear, 1.0f, 0.5f, 0.0f},
      {"linear past the max", {0, 0, 30}, eng::AudioRolloff::Linear, 1.0f, 0.0f, 0.0f},
      {"half blended", {11, 0, 0}, eng::AudioRolloff::Linear, 0.5f, 0.5f, 0.75f},
      {"flat ignores placement", {11, 0, 0}, eng::AudioRolloff::Linear, 0.0f, 1.0f, 1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    OutputRig rig;
    eng::CreateObject("ears")->AddComponent<eng::AudioListener>();
    rig.MixConstant(1.0f, [&](eng::AudioSource& s) {
      s.GetTransform()->SetPosition(r.position);
      s.SetSpatialBlend(r.blend);
      s.SetMaxDistance(21.0f);
      s.SetRolloff(r.rolloff);
    });
    EXPECT_NEAR(rig.Last().first, r.left, 1e-4f);
    EXPECT_NEAR(rig.Last().second, r.right, 1e-4f);
  }
}

TEST(AudioOutput, TheLatestListenerIsTheEars) {
  OutputRig rig;
  auto* first = eng::CreateObject("first")->AddComponent<eng::AudioListener>();
  auto* second = eng::CreateObject("second")->AddComponent<eng::AudioListener>();
  second->GetTransform()->SetPosition({0, 0, 4});
  rig.MixConstant(1.0f, [](eng::AudioSource& s) { s.SetSpatialBlend(1.0f); });
  // The source sits at the origin, 4 units from `second`, hence 1/4. Heard from `first`, at the
  // same spot as the source, it would be 1.0.
  EXPECT_NEAR(rig.Last().first, 0.25f, 1e-4f);
  second->SetEnabled(false);
  // One unit away is still within the min distance, so full volume shows that hearing has passed
  // back to `first`; from `second` it would stay at 0.25.
  first->GetTransform()->SetPosition({0, 0, -1});
  rig.world.Frame(kDt);
  EXPECT_NEAR(rig.Last().first, 1.0f, 1e-4f);
}

}  // namespace
