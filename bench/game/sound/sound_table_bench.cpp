// Start-up cost of the game's sounds: building the clip table from cold (every effect rendered),
// and rendering each music loop on its first play.
#include <benchmark/benchmark.h>

#include "content/sound/music_loops.h"
#include "content/sound/sound_table.h"
#include "content/sound/synth_bank.h"

namespace {

// The table holds the bank's shared clips, whose samples are made on first read: reading every
// effect's samples from the bank renders the table's clips (and the few effects it does not use).
void BM_MakeSoundDataCold(benchmark::State& state) {
  const int effects = static_cast<int>(game::SynthSound::Count);
  for (auto _ : state) {
    game::SynthBank::ClearCache();
    game::SoundData data = game::MakeSoundData();
    for (int i = 0; i < effects; ++i) {
      benchmark::DoNotOptimize(game::SynthBank::Get(static_cast<game::SynthSound>(i))->Samples().data());
    }
    benchmark::DoNotOptimize(data.AudioClickBtn);
  }
  state.counters["effects"] = effects;
}
BENCHMARK(BM_MakeSoundDataCold)->Unit(benchmark::kMillisecond);

void BM_MakeSoundDataWarm(benchmark::State& state) {
  game::SoundData first = game::MakeSoundData();
  for (auto _ : state) {
    game::SoundData data = game::MakeSoundData();
    benchmark::DoNotOptimize(data.AudioClickBtn);
  }
}
BENCHMARK(BM_MakeSoundDataWarm)->Unit(benchmark::kMicrosecond);

void BM_RenderMusicLoop(benchmark::State& state) {
  const auto loop = static_cast<game::MusicLoop>(state.range(0));
  for (auto _ : state) {
    eng::ClipRef clip = game::RenderMusicLoop(loop);
    benchmark::DoNotOptimize(clip);
  }
  state.SetLabel(std::string(game::InfoOf(loop).name));
  state.counters["seconds"] = game::InfoOf(loop).seconds;
}
BENCHMARK(BM_RenderMusicLoop)
    ->DenseRange(0, static_cast<int>(game::MusicLoop::Count) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
