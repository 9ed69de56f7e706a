// Cost of mixing many voices: 10 ms of output (480 frames at 48 kHz) per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/audio/audio_listener.h"
#include "eng/audio/audio_source.h"
#include "eng/audio/audio_system.h"
#include "eng/audio/synth.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace {

// Measures AudioSystem::Process on a world holding the requested number of looping sources. One
// synthesized chord becomes both a mono and a stereo clip, and the loop index spreads channel
// count, pitch, spatial blend and mixer group over the voices. All of that is set up before the
// timed loop, so only mixing is measured.
void BM_Mix10ms(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  eng::World world;
  eng::AudioSettings settings;
  settings.mixer = {{{"Master", "", "", 0.0f},
                     {"Songs", "Master", "SongsVol", 0.0f},
                     {"Effects", "Master", "EffectsVol", 0.0f},
                     {"Interface", "Master", "", 0.0f}}};
  auto& audio = eng::AudioSystem::Install(world, settings);
  eng::CreateObject("ears")->AddComponent<eng::AudioListener>();
  // A 16 s chord, the length of a music loop.
  eng::synth::Track chord(16.0);
  for (float midi : {57.0f, 60.0f, 64.0f}) {
    const float hz = eng::synth::MidiHz(midi);
    chord.Tone(0.0f, 16.0f, hz, hz, eng::synth::Wave::Saw, 0.2f, {0.3f, 1.0f, 0.6f, 0.4f});
  }
  const eng::ClipRef mono = chord.ToClip("chord");
  std::vector<float> stereoSamples;
  // Samples are interleaved left, right; negating the right one keeps the two channels different.
  for (float s : mono->Samples()) {
    stereoSamples.push_back(s);
    stereoSamples.push_back(-s);
  }
  const eng::ClipRef stereo = eng::AudioClip::FromFloat("stereo", stereoSamples, 2, 44100);
  const char* groups[] = {"Songs", "Effects", "Interface"};
  for (int i = 0; i < voices; ++i) {
    auto* s = eng::CreateObject("v")->AddComponent<eng::AudioSource>();
    s->SetClip(i % 2 == 0 ? mono : stereo);
    s->SetLoop(true);
    // Every fourth voice plays at pitch 1; the others differ, from 0.91 for voice 1 to 1.53 for
    // voice 63.
    s->SetPitch(i % 4 == 0 ? 1.0f : 0.9f + 0.01f * static_cast<float>(i));
    // The group below uses the same i % 3, so the fully spatial voices are exactly those in Songs.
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
  // Read after the loop, so the report shows how many voices were really active, not how many were
  // requested.
  state.counters["voices"] = static_cast<double>(audio.ActiveVoiceCount());
}
BENCHMARK(BM_Mix10ms)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
