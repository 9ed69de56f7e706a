// Mixer: decibel conversion, group tree gains, exposed parameters and bad definitions.
#include "eng/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eng/core/log.h"
#include "test_mixer.h"

namespace {

// Covers the mixer from its static conversions up to whole group trees. A parameter or a group
// call sets a group's decibels, and EffectiveGain turns them into a linear factor multiplied with
// those of the group's ancestors. The later tests feed in values out of range, unknown names and
// faulty definitions, and check both the resulting state and the logged line.
TEST(Mixer, DecibelsToGainAndBack) {
  struct Row {
    float db;
    float gain;
  };
  const Row rows[] = {{0.0f, 1.0f},        {-6.0206f, 0.5f},
                      {-20.0f, 0.1f},      {-40.0f, 0.01f},
                      {-79.9f, 1.012e-4f}, {-80.0f, 0.0f},
                      {-120.0f, 0.0f},     {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.db);
    // The tolerance is 0.1% of the gain plus a tiny absolute part for the rows that expect 0. At
    // -79.9 dB it is about 2e-7, tight enough to tell 1.012e-4 from silence, which starts at -80.
    EXPECT_NEAR(eng::Mixer::DbToGain(r.db), r.gain, r.gain * 1e-3f + 1e-7f);
  }
  EXPECT_NEAR(eng::Mixer::GainToDb(0.5f), -6.0206f, 1e-3f);
  EXPECT_EQ(eng::Mixer::GainToDb(0.0f), eng::Mixer::kMinDb);
  // A gain of 4 would be about 12 dB, so this checks the upper clamp.
  EXPECT_EQ(eng::Mixer::GainToDb(4.0f), eng::Mixer::kMaxDb);
}

TEST(Mixer, GroupGainMultipliesUpTheTreeAndMutesCutTheBranch) {
  eng::Mixer m(test::SongsEffectsInterfaceMixer());
  const int master = m.FindGroup("Master");
  const int bgm = m.FindGroup("Songs");
  const int fx = m.FindGroup("Effects");
  const int ui = m.FindGroup("Interface");
  ASSERT_EQ(master, 0);
  ASSERT_GT(bgm, 0);
  EXPECT_TRUE(m.SetFloat("SongsVol", -20.0f));
  EXPECT_TRUE(m.SetFloat("EffectsVol", -80.0f));
  m.SetGroupVolumeDb(master, -6.0206f);
  // -20 dB is 0.1 and the master's -6.0206 dB is 0.5, which multiply to 0.05.
  EXPECT_NEAR(m.EffectiveGain(bgm), 0.05f, 1e-4f);
  EXPECT_EQ(m.EffectiveGain(fx), 0.0f);
  EXPECT_NEAR(m.EffectiveGain(ui), 0.5f, 1e-4f) << "the UI group has no parameter and stays audible";
  m.SetGroupMute(master, true);
  EXPECT_EQ(m.EffectiveGain(ui), 0.0f);
  m.SetGroupMute(master, false);
  m.SetGroupMute(bgm, true);
  EXPECT_EQ(m.EffectiveGain(bgm), 0.0f);
  EXPECT_NEAR(m.EffectiveGain(ui), 0.5f, 1e-4f);
  // An index that belongs to no group gives silence.
  EXPECT_EQ(m.EffectiveGain(99), 0.0f);
}

TEST(Mixer, ExposedParametersClampAndUnknownNamesAreRefused) {
  eng::Mixer m(test::SongsEffectsInterfaceMixer());
  eng::LogCapture log;
  float db = 1.0f;
  EXPECT_TRUE(m.SetFloat("EffectsVol", 12.0f));
  ASSERT_TRUE(m.GetFloat("EffectsVol", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(m.SetFloat("EffectsVol", -300.0f));
  ASSERT_TRUE(m.GetFloat("EffectsVol", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_FALSE(m.SetFloat("MusicVol", -3.0f));
  EXPECT_TRUE(log.Contains("Mixer::SetFloat: no exposed parameter 'MusicVol'"));
  // Not a number is refused, unlike 12 and -300 above, which are clamped and accepted.
  EXPECT_FALSE(m.SetFloat("SongsVol", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(m.GetFloat("SongsVol", db));
  EXPECT_EQ(db, 0.0f) << "a bad value leaves the parameter alone";
  EXPECT_FALSE(m.GetFloat("Nope", db));
  EXPECT_TRUE(log.Contains("Mixer::GetFloat: no exposed parameter 'Nope'"));
}

TEST(Mixer, BadDefinitionsAreRepairedWithALogLine) {
  eng::LogCapture log;
  // The first "Music" stays and moves under "Root"; the second is dropped although its parent
  // exists. "Sfx" stays but loses its parameter, so three groups remain.
  eng::Mixer m(eng::MixerDef{{{"Root", "", "", 0.0f},
                              {"Music", "Nowhere", "Vol", 0.0f},
                              {"Music", "Root", "", 0.0f},
                              {"Sfx", "Root", "Vol", 0.0f}}});
  EXPECT_EQ(m.GroupCount(), 3);
  EXPECT_EQ(m.GroupParent(m.FindGroup("Music")), 0);
  EXPECT_TRUE(log.Contains("Mixer: group 'Music' names unknown parent 'Nowhere'; placed under 'Root'"));
  EXPECT_TRUE(log.Contains("Mixer: group name 'Music' is empty or used twice; dropped"));
  EXPECT_TRUE(log.Contains("Mixer: parameter 'Vol' already exposed; group 'Sfx' keeps none"));
  EXPECT_TRUE(m.SetFloat("Vol", -20.0f));
  EXPECT_NEAR(m.EffectiveGain(m.FindGroup("Music")), 0.1f, 1e-5f);
  // "Vol" belongs to "Music" alone, so setting it to -20 dB leaves "Sfx" at full gain.
  EXPECT_EQ(m.EffectiveGain(m.FindGroup("Sfx")), 1.0f);
  // Even an empty definition yields a root group, so index 0 exists.
  eng::Mixer empty(eng::MixerDef{});
  EXPECT_EQ(empty.GroupCount(), 1);
  EXPECT_EQ(empty.GroupName(0), "Master");
}

}  // namespace
