// The sound bank: every sound renders to its stated length, audibly and within range, the same way
// every time.
#include "content/sound/synth_bank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eng/audio/synth.h"
#include "eng/core/log.h"

namespace {

// Takes each sound below Count, renders it afresh with Make and measures the samples against the
// bank's own table entry from Info, then looks the name up with Find to see that it leads back to
// the same sound. The second test sets Make, which renders a new clip on each call, against Get,
// which hands out one shared clip that stays unrendered until its samples are read.
TEST(SynthBank, EverySoundHasItsStatedLengthAndIsAudibleAndClean) {
  for (int i = 0; i < static_cast<int>(game::SynthSound::Count); ++i) {
    const auto sound = static_cast<game::SynthSound>(i);
    const game::SynthSoundInfo& info = game::SynthBank::Info(sound);
    SCOPED_TRACE(info.name);
    const eng::ClipRef clip = game::SynthBank::Make(sound);
    EXPECT_EQ(clip->Name(), info.name);
    EXPECT_EQ(clip->Frames(), std::llround(info.seconds * 48000.0));
    EXPECT_EQ(clip->SampleRate(), eng::synth::kRate);
    EXPECT_NEAR(clip->Peak(), 0.9f, 1e-4f);
    double energy = 0.0;
    // The finite check aborts the test at the first bad sample, because one NaN would spread
    // through the whole energy sum.
    for (float s : clip->Samples()) {
      ASSERT_TRUE(std::isfinite(s));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.01) << "too quiet to hear";
    if (!info.loops) {
      EXPECT_EQ(clip->Samples().back(), 0.0f) << "one-shots end in silence";
    }
    EXPECT_EQ(game::SynthBank::Find(info.name), sound);
  }
}

TEST(SynthBank, RenderingIsDeterministicAndTheCacheSharesOneClip) {
  for (auto sound : {game::SynthSound::GlassBreak, game::SynthSound::DollSing2}) {
    EXPECT_EQ(game::SynthBank::Make(sound)->Samples(), game::SynthBank::Make(sound)->Samples());
  }
  EXPECT_EQ(game::SynthBank::Get(game::SynthSound::Coin), game::SynthBank::Get(game::SynthSound::Coin));
  // The shared clip renders on first read, to the very samples Make gives.
  const eng::ClipRef shared = game::SynthBank::Get(game::SynthSound::JingleLose);
  // This has to come before the Samples call below, which is what renders the clip. Frames is read
  // in between, so the length must be known without rendering.
  EXPECT_FALSE(shared->IsRendered());
  EXPECT_EQ(shared->Frames(), game::SynthBank::Make(game::SynthSound::JingleLose)->Frames());
  EXPECT_EQ(shared->Samples(), game::SynthBank::Make(game::SynthSound::JingleLose)->Samples());
  EXPECT_NE(game::SynthBank::Make(game::SynthSound::BreakWood)->Samples(),
            game::SynthBank::Make(game::SynthSound::BreakRock)->Samples());
  eng::LogCapture log;
  // 200 lies past the enum's end. Make still returns a clip, an empty one, so the result can be
  // dereferenced.
  EXPECT_EQ(game::SynthBank::Make(static_cast<game::SynthSound>(200))->Frames(), 0);
  EXPECT_TRUE(log.Contains("SynthBank::Make: unknown sound 200"));
  EXPECT_FALSE(game::SynthBank::Find("Nope").has_value());
}
}  // namespace
