// Walkable-mesh build and crowd step on the crowd field: 60 x 200 ground with 40 crates of 2 x 2 x 2.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "eng/core/world.h"
#include "eng/nav/nav_mesh_agent.h"
#include "eng/nav/nav_mesh_system.h"

namespace {

// The field's fixed random stream: 32-bit LCG, u = s / 2^32.
class FieldStream {
 public:
  // The unsigned arithmetic wraps at 2^32, which is the generator's modulus. A float keeps 24
  // significant bits, so the very largest states round up to exactly 1.
  float Next() {
    s_ = s_ * 1664525u + 1013904223u;
    return static_cast<float>(s_) / 4294967296.0f;
  }

 private:
  uint32_t s_ = 20240601u;
};

struct Field {
  eng::NavGeometry geometry;
  std::vector<float> speeds;
};

// The order of draws defines the field: x then z for each crate, then the speeds. Since the speeds
// come last, CrowdField(0) and CrowdField(200) have identical crates, and the build and crowd
// benchmarks work on the same ground.
Field CrowdField(int contestants) {
  Field f;
  FieldStream u;
  // Centre and half extents: x runs from -30 to 30, z from 0 to 200, and the top face lies at y =
  // 0, where the agents are placed.
  f.geometry.AddSolid({{0, -0.5f, 100}, {30, 0.5f, 100}, eng::kIdentity});
  for (int i = 0; i < 40; ++i) {
    // Centres stay within x -28 to 28 and z 20 to 190, so a crate reaching 1 unit each way stays
    // on the ground and clear of the starting grid.
    const float x = -28 + 56 * u.Next();
    const float z = 20 + 170 * u.Next();
    f.geometry.AddObstacle({{x, 1, z}, {1, 1, 1}, eng::kIdentity});
  }
  for (int i = 0; i < contestants; ++i) f.speeds.push_back(5 + 3 * u.Next());
  return f;
}

// A failed build marks the case as skipped with its error text and leaves the loop. The mesh is
// local to the iteration, so releasing it counts towards the time too.
void BM_BuildCrowdField(benchmark::State& state) {
  const Field field = CrowdField(0);
  eng::NavBuildSettings settings;
  settings.partition = static_cast<eng::NavPartition>(state.range(0));
  settings.tileSize = static_cast<int>(state.range(1));
  settings.buildThreads = static_cast<int>(state.range(2));
  int polys = 0;
  for (auto _ : state) {
    auto mesh = eng::NavMeshData::Build(field.geometry, settings);
    if (!mesh.Ok()) {
      state.SkipWithError(mesh.ErrorText().c_str());
      return;
    }
    polys = mesh.Value()->PolygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polys;
}
// The product gives 2 x 3 x 2 = 12 cases.
BENCHMARK(BM_BuildCrowdField)
    ->ArgsProduct({{0, 1}, {0, 64, 128}, {1, 0}})
    ->ArgNames({"partition", "tile", "threads"})
    ->Unit(benchmark::kMillisecond);

// 100 agents start on the grid at the near end and walk to the far end; one iteration is one frame.
void BM_Crowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto avoidance = static_cast<eng::NavAvoidance>(state.range(1));
  const Field field = CrowdField(count);
  eng::World world;
  auto& nav = eng::NavMeshSystem::Install(world);
  if (!nav.BuildFrom(field.geometry)) {
    state.SkipWithError("build failed");
    return;
  }
  std::vector<eng::NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    eng::Object* o = eng::CreateObject("Contestant");
    // Twenty columns 1.5 apart, centred on x = 0. Agent 45 is in column 5 of row 2, so it starts
    // at x = -6.75, z = 5.
    const float x = -14.25f + 1.5f * static_cast<float>(i % 20);
    const float z = 2 + 1.5f * static_cast<float>(i / 20);
    o->GetTransform()->SetPosition({x, 0, z});
    auto* a = o->AddComponent<eng::NavMeshAgent>();
    a->SetRadius(0.4f);
    a->SetSpeed(field.speeds[static_cast<size_t>(i)]);
    a->SetAvoidance(avoidance);
    agents.push_back(a);
  }
  for (int i = 0; i < count; ++i)
    agents[static_cast<size_t>(i)]->SetDestination(
        {agents[static_cast<size_t>(i)]->GetTransform()->Position().x, 0, 195});
  // Let the path requests settle so frames measure walking, not planning.
  world.Advance(0.5f);
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  // Shows how far the crowd got, so a faster frame time can be checked against agents that really
  // walked. The fixed 600 iterations are 10 simulated seconds, which makes the figure comparable
  // between runs; even at 8 units/s nobody reaches z = 195 in that time.
  float meanZ = 0;
  for (auto* a : agents) meanZ += a->GetTransform()->Position().z;
  state.counters["meanZ"] = meanZ / static_cast<float>(count);
}
BENCHMARK(BM_Crowd)
    ->Args({100, static_cast<int>(eng::NavAvoidance::None)})
    ->Args({100, static_cast<int>(eng::NavAvoidance::Good)})
    ->Args({200, static_cast<int>(eng::NavAvoidance::None)})
    ->ArgNames({"agents", "avoidance"})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
