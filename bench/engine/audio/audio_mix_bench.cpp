// Cost of mixing many voices: 10 ms of output (480 frames at 48 kHz) per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/audio/audio_listener.h"
#include "eng/audio/audio_source.h"
#include "eng/audio/audio_system.h"
#include "eng/audio/synth_bank.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace {

// Times AudioSystem::Process on looping voices that differ in channel count, pitch, spatial blend
// and output group, so one mix covers several kinds of voice. The clips, sources and listener are
// set up before the loop, which leaves only the mixing in the measured time.
void BM_Mix10ms(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  eng::World world;
  auto& audio = eng::AudioSystem::Install(world);
  eng::CreateObject("ears")->AddComponent<eng::AudioListener>();
  const eng::ClipRef mono = eng::SynthBank::Get(eng::SynthSound::MusicGame1);
  std::vector<float> stereoSamples;
  for (float s : mono->Samples()) {
    // Interleaved left and right, with the right channel negated: a sample of 0.5 becomes 0.5,
    // -0.5.
    stereoSamples.push_back(s);
    stereoSamples.push_back(-s);
  }
  const eng::ClipRef stereo = eng::AudioClip::FromFloat("stereo", stereoSamples, 2, 44100);
  const char* groups[] = {"BGM", "FX", "UI"};
  for (int i = 0; i < voices; ++i) {
    auto* s = eng::CreateObject("v")->AddComponent<eng::AudioSource>();
    s->SetClip(i % 2 == 0 ? mono : stereo);
    s->SetLoop(true);
    // Voices 0, 4, 8 and so on play at pitch 1; voice 1 gets 0.91 and voice 63 gets 1.53.
    s->SetPitch(i % 4 == 0 ? 1.0f : 0.9f + 0.01f * static_cast<float>(i));
    s->SetSpatialBlend(i % 3 == 0 ? 1.0f : 0.0f);
    s->SetOutputGroup(groups[i % 3]);
    s->GetTransform()->SetPosition({static_cast<float>(i), 0.0f, 5.0f});
    s->Play();
  }
  std::vector<float> out(480 * 2);
  for (auto _ : state) {
    audio.Process(480, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = static_cast<double>(audio.ActiveVoiceCount());
}
BENCHMARK(BM_Mix10ms)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
