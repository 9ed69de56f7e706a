// The game's sounds: a whole clip table whose music waits for first play, and music loops that
// render cleanly, to their stated length, seamless and the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/sound/music_loops.h"
#include "content/sound/sound_table.h"
#include "eng/audio/synth.h"
#include "eng/core/log.h"

namespace game {
namespace {

TEST(SoundContent, TheTableIsWholeAndMusicRendersOnlyWhenFirstAskedFor) {
  const SoundData d = MakeSoundData();
  EXPECT_TRUE(d.Missing().empty()) << d.Missing().front();
  ASSERT_GE(d.AudioBgs.size(), SoundData::kMinBgs);
  for (const LazyClip& c : d.AudioBgs) EXPECT_FALSE(c.IsMade());
  EXPECT_FALSE(d.CoffinTheme.IsMade());
  EXPECT_EQ(d.AudioFootStep->Name(), "Footstep");

  const eng::ClipRef& tug = d.AudioBgs[4].Get();
  EXPECT_EQ(tug->Name(), "MusicTug");
  EXPECT_FLOAT_EQ(tug->Length(), d.AudioBgs[4].Length());
  EXPECT_FALSE(tug->IsRendered()) << "samples wait until something mixes them";
  EXPECT_EQ(d.AudioBgs[4].Get(), tug) << "made once";
  EXPECT_EQ(tug->Samples(), RenderMusicLoop(MusicLoop::Tug)->Samples());

  SoundData broken = d;
  broken.AudioSlap = nullptr;
  broken.AudioBgs.resize(3);
  broken.ListAudioCollects[1] = nullptr;
  const std::vector<std::string> missing = broken.Missing();
  EXPECT_EQ(missing,
            (std::vector<std::string>{"AudioSlap", "ListAudioCollects (1 of 2)", "AudioBgs (3 of 5)"}));
}

TEST(SoundContent, MusicLoopsRenderCleanlyToTheirLengthAndLoopWithoutAClick) {
  for (int i = 0; i < static_cast<int>(MusicLoop::Count); ++i) {
    const auto loop = static_cast<MusicLoop>(i);
    const MusicLoopInfo& info = InfoOf(loop);
    SCOPED_TRACE(std::string(info.name));
    eng::LogCapture log;
    const eng::ClipRef clip = RenderMusicLoop(loop);
    EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
    EXPECT_EQ(clip->Frames(), std::llround(info.seconds * eng::synth::kRate));
    EXPECT_NEAR(clip->Peak(), 0.7f, 1e-4f);
    const std::vector<float>& s = clip->Samples();
    double energy = 0.0;
    for (float v : s) energy += static_cast<double>(v) * v;
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.05) << "too quiet to carry a scene";
    // Notes still sounding at the end carry on over the start: no jump where the loop comes round.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.01f);
  }
  EXPECT_EQ(RenderMusicLoop(MusicLoop::Game2)->Samples(), RenderMusicLoop(MusicLoop::Game2)->Samples());
  eng::LogCapture log;
  EXPECT_EQ(RenderMusicLoop(MusicLoop::Count)->Frames(), 0);
  EXPECT_TRUE(log.Contains("RenderMusicLoop: unknown loop 8"));
  EXPECT_EQ(MusicLoopClip(MusicLoop::Count)->Frames(), 0);
  EXPECT_TRUE(log.Contains("MusicLoopClip: unknown loop 8"));
}

}  // namespace
}  // namespace game
