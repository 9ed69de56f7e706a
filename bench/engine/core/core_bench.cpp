// Costs of the object model's hot paths: per-frame dispatch, reference resolving, world-position reads.
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/core/world.h"

namespace {

// A behaviour with the least possible work, so the figure is the dispatch itself.
class Ticker : public eng::Behaviour {
 public:
  explicit Ticker(uint8_t callbacks) { SetCallbacks(callbacks); }
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

void FillWorld(int count, uint8_t callbacks) {
  for (int i = 0; i < count; ++i) eng::CreateObject("ticker")->AddComponent<Ticker>(callbacks);
}

// One whole frame at 60 fps (input, loads, the fixed steps due, Update, LateUpdate, destroys).
void FrameWithBehaviours(benchmark::State& state, uint8_t callbacks) {
  eng::World world;
  FillWorld(static_cast<int>(state.range(0)), callbacks);
  world.Frame(1.0f / 60);  // run every Start outside the timing
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["update_list"] = world.UpdateListSize();
}

void BM_FrameUpdateOnly(benchmark::State& state) {
  FrameWithBehaviours(state, eng::Component::kUpdate);
}
void BM_FrameAllHooks(benchmark::State& state) {
  FrameWithBehaviours(state, eng::Component::kAllCallbacks);
}
BENCHMARK(BM_FrameUpdateOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAllHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RefResolve(benchmark::State& state) {
  eng::World world;
  std::vector<eng::Ref<Ticker>> refs;
  for (int i = 0; i < 1000; ++i)
    refs.emplace_back(eng::CreateObject("o")->AddComponent<Ticker>(eng::Component::kUpdate));
  if (state.range(0) == 0) {
    // Stale: every target destroyed.
    for (auto& r : refs) eng::Destroy(r->GetObject());
    world.FlushDestroys();
  }
  for (auto _ : state) {
    int live = 0;
    for (const auto& r : refs) live += r ? 1 : 0;
    benchmark::DoNotOptimize(live);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(refs.size()));
  state.SetLabel(state.range(0) ? "live" : "stale");
}
BENCHMARK(BM_RefResolve)->Arg(1)->Arg(0);

constexpr int kBones = 20;

std::vector<eng::Transform*> BuildChain() {
  std::vector<eng::Transform*> bones;
  eng::Object* parent = eng::CreateObject("root");
  bones.push_back(parent->GetTransform());
  for (int i = 1; i < kBones; ++i) {
    parent = eng::CreateObject("bone", parent);
    parent->GetTransform()->SetLocalPosition({0, 0.1f, 0});
    parent->GetTransform()->SetLocalRotation(eng::Euler(0, 3, 1));
    bones.push_back(parent->GetTransform());
  }
  return bones;
}

// Reading the deepest bone: arg 0 when nothing moved (the cached value), arg 1 right after the root
// moved (the whole chain is recomputed).
void BM_LeafPosition(benchmark::State& state) {
  eng::World world;
  const auto bones = BuildChain();
  const bool moveRoot = state.range(0) != 0;
  float x = 0;
  for (auto _ : state) {
    if (moveRoot) bones.front()->SetLocalPosition({x += 0.001f, 0, 0});
    benchmark::DoNotOptimize(bones.back()->Position());
  }
  state.SetLabel(moveRoot ? "after root move" : "cached");
}
BENCHMARK(BM_LeafPosition)->Arg(0)->Arg(1);

// What a posed figure costs each frame: every bone turned, then every bone's world position read.
void BM_PoseAndReadAllBones(benchmark::State& state) {
  eng::World world;
  const auto bones = BuildChain();
  float angle = 0;
  for (auto _ : state) {
    angle += 0.1f;
    for (eng::Transform* b : bones) b->SetLocalRotation(eng::Euler(angle, 3, 1));
    for (eng::Transform* b : bones) benchmark::DoNotOptimize(b->Position());
  }
  state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_PoseAndReadAllBones);

}  // namespace

BENCHMARK_MAIN();
