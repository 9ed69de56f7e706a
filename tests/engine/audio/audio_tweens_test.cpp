// Sound tweens: a volume fade and the mixer fades a coffin-room theme uses.
#include "eng/audio/audio_tweens.h"

#include <gtest/gtest.h>

#include "eng/audio/audio_source.h"
#include "eng/audio/audio_system.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/tween/tween_system.h"
#include "test_mixer.h"

namespace {

// Starts a source fade of 1 s and a mixer fade of 0.5 s, then samples both by advancing the world
// by hand. The audio and tween systems are installed first, since the tweens and the source work
// through them.
TEST(AudioTweens, VolumeAndMixerParametersFadeToTheirEnds) {
  eng::World world;
  eng::TweenSystem::Install(world);
  auto& audio = eng::AudioSystem::Install(world, test::WithTestMixer());
  auto* music = eng::CreateObject("bgMusic")->AddComponent<eng::AudioSource>();
  music->SetVolume(0.0f);
  eng::TweenVolume(music, 1.0f, 1.0f);
  eng::TweenMixerFloat("EffectsVol", -80.0f, 0.5f).SetEase(eng::Ease::InSine);
  world.Advance(0.25f);
  float fx = 0.0f;
  ASSERT_TRUE(audio.GetMixer().GetFloat("EffectsVol", fx));
  EXPECT_LT(fx, 0.0f);
  // InSine at half time is 1 - cos(45°), about 0.29, so the fade from 0 to -80 dB stands near -23
  // dB; a linear one would be at -40.
  EXPECT_GT(fx, -40.0f) << "an ease-in fade is less than half way at half time";
  // Now 1.25 s in, past both ends, so the exact comparisons show that a late step lands on the end
  // value.
  world.Advance(1.0f);
  EXPECT_EQ(music->Volume(), 1.0f);
  ASSERT_TRUE(audio.GetMixer().GetFloat("EffectsVol", fx));
  EXPECT_EQ(fx, -80.0f);
  EXPECT_EQ(audio.GetMixer().EffectiveGain(audio.GetMixer().FindGroup("Effects")), 0.0f);
  eng::LogCapture log;
  EXPECT_FALSE(eng::TweenMixerFloat("MusicVol", 0.0f, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("TweenMixerFloat: no mixer parameter 'MusicVol' to tween"));
}

}  // namespace
