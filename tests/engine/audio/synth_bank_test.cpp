// The sound bank: every sound renders to its stated length, audibly and within range, the same way
// every time.
#include "eng/audio/synth_bank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eng/audio/synth.h"
#include "eng/core/log.h"

namespace {

// Renders the bank's sounds and checks their length, level and repeatability, then tests the track
// and envelope underneath them. Make is used where a test needs the samples of a sound, and Get
// where it needs the shared, cached clip. The last test works on a Track directly, with numbers
// simple enough to work out by hand.
TEST(SynthBank, EverySoundHasItsStatedLengthAndIsAudibleAndClean) {
  for (int i = 0; i < static_cast<int>(eng::SynthSound::Count); ++i) {
    const auto sound = static_cast<eng::SynthSound>(i);
    const eng::SynthSoundInfo& info = eng::SynthBank::Info(sound);
    SCOPED_TRACE(info.name);
    const eng::ClipRef clip = eng::SynthBank::Make(sound);
    EXPECT_EQ(clip->Name(), info.name);
    EXPECT_EQ(clip->Frames(), std::llround(info.seconds * 48000.0));
    EXPECT_EQ(clip->SampleRate(), eng::synth::kRate);
    EXPECT_NEAR(clip->Peak(), 0.9f, 1e-4f);
    double energy = 0.0;
    for (float s : clip->Samples()) {
      ASSERT_TRUE(std::isfinite(s));
      energy += static_cast<double>(s) * s;
    }
    // The root mean square catches what the peak check can't: a clip with one loud click and
    // silence around it.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.01) << "too quiet to hear";
    if (!info.loops) {
      EXPECT_EQ(clip->Samples().back(), 0.0f) << "one-shots end in silence";
    }
    EXPECT_EQ(eng::SynthBank::Find(info.name), sound);
  }
}

TEST(SynthBank, RenderingIsDeterministicAndTheCacheSharesOneClip) {
  for (auto sound : {eng::SynthSound::GlassBreak, eng::SynthSound::MusicGame1, eng::SynthSound::DollSing2}) {
    EXPECT_EQ(eng::SynthBank::Make(sound)->Samples(), eng::SynthBank::Make(sound)->Samples());
  }
  EXPECT_EQ(eng::SynthBank::Get(eng::SynthSound::Coin), eng::SynthBank::Get(eng::SynthSound::Coin));
  // The shared clip renders on first read, to the very samples Make gives.
  const eng::ClipRef shared = eng::SynthBank::Get(eng::SynthSound::JingleLose);
  // Holds only while nothing in the process has read this shared clip before. The other tests here
  // use Make, which leaves the cached clip unrendered.
  EXPECT_FALSE(shared->IsRendered());
  EXPECT_EQ(shared->Frames(), eng::SynthBank::Make(eng::SynthSound::JingleLose)->Frames());
  EXPECT_EQ(shared->Samples(), eng::SynthBank::Make(eng::SynthSound::JingleLose)->Samples());
  EXPECT_NE(eng::SynthBank::Make(eng::SynthSound::BreakWood)->Samples(),
            eng::SynthBank::Make(eng::SynthSound::BreakRock)->Samples());
  eng::LogCapture log;
  // An unknown sound gives an empty clip and not a null one, so the result can be used directly.
  EXPECT_EQ(eng::SynthBank::Make(static_cast<eng::SynthSound>(200))->Frames(), 0);
  EXPECT_TRUE(log.Contains("SynthBank::Make: unknown sound 200"));
  EXPECT_FALSE(eng::SynthBank::Find("Nope").has_value());
}

TEST(SynthTrack, WritesPastTheEndAreCutAndEnvelopesShapeLevels) {
  eng::synth::Track t(0.1);
  // Starts at 0.05 s, sample 2400 of 4800, and would run for 1 s, so most of it falls past the
  // end. A square wave at full level is 1 or -1 from its first sample.
  t.Tone(0.05f, 1.0f, 440.0f, 440.0f, eng::synth::Wave::Square, 1.0f, {0.0f, 0.0f, 1.0f, 0.0f});
  EXPECT_EQ(t.Samples().size(), 4800u);
  EXPECT_EQ(t.Samples()[2399], 0.0f);
  EXPECT_EQ(std::fabs(t.Samples()[2400]), 1.0f);
  const eng::synth::Envelope env{0.1f, 0.2f, 0.5f, 0.1f};
  // Half way up the 0.1 s attack the level is 0.5. At 0.6 s it holds the sustain of 0.5, at 0.95 s
  // it is half way through the release at 0.25, and after the end it is 0.
  EXPECT_FLOAT_EQ(env.At(0.05f, 1.0f), 0.5f);
  EXPECT_NEAR(env.At(0.6f, 1.0f), 0.5f, 0.01f);
  EXPECT_NEAR(env.At(0.95f, 1.0f), 0.25f, 0.01f);
  EXPECT_EQ(env.At(1.5f, 1.0f), 0.0f);
}

}  // namespace
