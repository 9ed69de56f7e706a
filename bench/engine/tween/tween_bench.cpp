// Cost of one frame with thousands of running tweens (the tween phase dominates an empty world).
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/tween/transform_tweens.h"
#include "eng/tween/tween_sequence.h"
#include "eng/tween/tween_system.h"
#include "eng/tween/value_tweens.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Transform moves, the most common kind in the game: each one writes a position every frame.
void BM_FrameWithMoveTweens(benchmark::State& state) {
  eng::World world;
  eng::TweenSystem::Install(world).SetCapacity(static_cast<int>(state.range(0)), 0);
  for (int64_t i = 0; i < state.range(0); ++i) {
    eng::Transform* t = eng::CreateObject("m")->GetTransform();
    eng::TweenMove(t, {static_cast<float>(i), 1, 2}, 1.0f + 0.001f * static_cast<float>(i))
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
  }
  world.Frame(kDt);
  for (auto _ : state) world.Frame(kDt);
  state.counters["tweens"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithMoveTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Generic float tweens through a getter and a setter.
void BM_FrameWithFloatTweens(benchmark::State& state) {
  eng::World world;
  eng::TweenSystem::Install(world).SetCapacity(static_cast<int>(state.range(0)), 0);
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
  for (float& v : values) {
    eng::TweenFloat([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.75f)
        .SetEase(eng::Ease::OutBack)
        .SetLoops(-1, eng::LoopType::Restart);
  }
  world.Frame(kDt);
  for (auto _ : state) world.Frame(kDt);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FrameWithFloatTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Sequences of three steps each, looping: the timeline walk on top of the tweens.
void BM_FrameWithSequences(benchmark::State& state) {
  eng::World world;
  eng::TweenSystem::Install(world).SetCapacity(static_cast<int>(state.range(0)) * 3,
                                               static_cast<int>(state.range(0)));
  for (int64_t i = 0; i < state.range(0); ++i) {
    eng::Transform* t = eng::CreateObject("s")->GetTransform();
    eng::Sequence()
        .Append(eng::TweenScale(t, 1.4f, 0.1f))
        .AppendInterval(0.2f)
        .Append(eng::TweenScale(t, 1.0f, 0.05f))
        .Join(eng::TweenLocalMoveY(t, 1.0f, 0.3f))
        .SetLoops(-1);
  }
  world.Frame(kDt);
  for (auto _ : state) world.Frame(kDt);
}
BENCHMARK(BM_FrameWithSequences)->Arg(125)->Arg(700)->Unit(benchmark::kMicrosecond);

// Creating and finishing short tweens every frame: the pool's reuse path.
void BM_CreateAndRecycle(benchmark::State& state) {
  eng::World world;
  eng::TweenSystem::Install(world).SetCapacity(200, 125);
  float v = 0.0f;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) eng::TweenFloat([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
    world.Frame(kDt);
  }
  state.counters["tweens/frame"] = 200;
}
BENCHMARK(BM_CreateAndRecycle)->Unit(benchmark::kMicrosecond);

}  // namespace
