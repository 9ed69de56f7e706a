// The sound device backend (the platform's dummy driver, so it runs headless) against the headless
// backend: the same frames give the same playback state, and the device really takes samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "eng/audio/audio_source.h"
#include "eng/audio/audio_system.h"
#include "eng/audio/synth.h"
#include "eng/core/object.h"

namespace {

struct Trace {
  std::vector<bool> playing;
  std::vector<float> time;
  bool usedDevice = false;
  eng::AudioSystem::DeviceStats stats;
};

Trace RunFrames(eng::AudioBackend backend, const eng::ClipRef& clip) {
  eng::World world;
  eng::AudioSettings settings;
  settings.backend = backend;
  auto& audio = eng::AudioSystem::Install(world, settings);
  auto* source = eng::CreateObject("s")->AddComponent<eng::AudioSource>();
  source->SetClip(clip);
  source->SetPitch(0.75f);
  source->Play();
  Trace t;
  for (int i = 0; i < 150; ++i) {
    // Uneven frame times, as a real game has.
    world.Frame(i % 3 == 0 ? 0.021f : 0.013f);
    t.playing.push_back(source->IsPlaying());
    t.time.push_back(source->Time());
  }
  t.usedDevice = audio.UsingDevice();
  if (t.usedDevice) {
    // Give the device thread time to drain what was queued.
    for (int i = 0; i < 50 && audio.GetDeviceStats().framesPlayed == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    t.stats = audio.GetDeviceStats();
  }
  return t;
}

TEST(AudioDevice, PlaybackStateMatchesTheHeadlessBackendFrameForFrame) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::synth::Track tone(1.2);
  tone.Tone(0.0f, 1.2f, 220.0f, 330.0f, eng::synth::Wave::Saw, 0.9f, {0.01f, 0.5f, 0.8f, 0.2f});
  const eng::ClipRef clip = tone.ToClip("tone");
  const Trace headless = RunFrames(eng::AudioBackend::Null, clip);
  const Trace device = RunFrames(eng::AudioBackend::Device, clip);
  ASSERT_TRUE(device.usedDevice) << "the dummy driver should always open";
  EXPECT_EQ(device.playing, headless.playing);
  EXPECT_EQ(device.time, headless.time);
  // 1.2 s at pitch 0.75 lasts 1.6 s. Every three frames take 0.047 s: 34 rounds (102 frames) reach
  // 1.598 s, and the 103rd frame passes the end.
  EXPECT_TRUE(headless.playing.front());
  EXPECT_EQ(std::count(headless.playing.begin(), headless.playing.end(), true), 102);
  EXPECT_GT(device.stats.framesPlayed, 0);
  EXPECT_GT(device.stats.peak, 0.05f) << "the device received the sound, not silence";
}

}  // namespace
