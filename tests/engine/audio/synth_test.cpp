// The synth's track: writes past the end are cut and envelopes shape the levels.
#include "eng/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SynthTrack, WritesPastTheEndAreCutAndEnvelopesShapeLevels) {
  eng::synth::Track t(0.1);
  t.Tone(0.05f, 1.0f, 440.0f, 440.0f, eng::synth::Wave::Square, 1.0f, {0.0f, 0.0f, 1.0f, 0.0f});
  EXPECT_EQ(t.Samples().size(), 4800u);
  EXPECT_EQ(t.Samples()[2399], 0.0f);
  EXPECT_EQ(std::fabs(t.Samples()[2400]), 1.0f);
  const eng::synth::Envelope env{0.1f, 0.2f, 0.5f, 0.1f};
  EXPECT_FLOAT_EQ(env.At(0.05f, 1.0f), 0.5f);
  EXPECT_NEAR(env.At(0.6f, 1.0f), 0.5f, 0.01f);
  EXPECT_NEAR(env.At(0.95f, 1.0f), 0.25f, 0.01f);
  EXPECT_EQ(env.At(1.5f, 1.0f), 0.0f);
}

}  // namespace
