// Ray casts in the crowd field with 200 contestants and 100 resting bodies: line-of-sight rays from
// the doll against the obstacle layer, rays down onto the crowd with the default mask, and rays that
// miss everything.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "crowd_field.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/physics/physics_system.h"
#include "eng/physics/rigidbody.h"
#include "eng/physics/sphere_collider.h"

namespace {

// Keeps one settled crowd world for the three benchmarks, built on the first TheField call, so its
// setup stays outside the timed loops. The constructor steps the world and then stores one aim
// point per controller. Nothing steps the world afterwards, so those points keep matching the
// scene the rays are cast into.
struct Field {
  Field() {
    eng::Log::SetLevel(eng::LogLevel::Warning);
    eng::PhysicsSystem::Install(world);
    const crowd_field::Layout layout = crowd_field::Generate();
    controllers = crowd_field::Build(layout, crowd_field::kMaxContestants);
    // The fixed seed gives the bodies the same layout in each run, which keeps timings comparable.
    crowd_field::Lcg lcg(11u);
    for (int i = 0; i < 100; ++i) {
      eng::Object* o = eng::CreateObject(fmt::format("body{}", i));
      // A draw of 0.5 for both coordinates puts a body at x 0, z 95.
      o->GetTransform()->SetPosition({static_cast<float>(-25.0 + 50.0 * lcg.Next()), 1.0f,
                                      static_cast<float>(20.0 + 150.0 * lcg.Next())});
      o->AddComponent<eng::SphereCollider>()->SetRadius(0.4f);
      o->AddComponent<eng::Rigidbody>();
    }
    // Two seconds of game time let the bodies come to rest. This has to come before the targets
    // are read, as they are copies of positions.
    for (int i = 0; i < 100; ++i) world.Frame(0.02f);
    for (const auto* cc : controllers) targets.push_back(cc->GetTransform()->Position() + cc->Center());
  }
  eng::World world;
  std::vector<eng::CharacterController*> controllers;
  std::vector<eng::Vec3> targets;
};

Field& TheField() {
  static Field field;
  return field;
}

void BM_RayLineOfSight(benchmark::State& state) {
  Field& f = TheField();
  const uint32_t obstacles = eng::LayerMask::Bit(crowd_field::kObstacleLayer);
  size_t i = 0;
  for (auto _ : state) {
    // The direction is not normalised; its length goes in as the ray's reach, so the ray ends at
    // the contestant's centre. The modulo needs at least one target.
    const eng::Vec3 d = f.targets[i++ % f.targets.size()] - crowd_field::kDoll;
    benchmark::DoNotOptimize(eng::Physics::Raycast(crowd_field::kDoll, d, eng::Length(d), obstacles,
                                                   eng::QueryTriggerInteraction::Ignore));
  }
}

void BM_RayDownOntoTheCrowd(benchmark::State& state) {
  Field& f = TheField();
  size_t i = 0;
  eng::RaycastHit hit;
  for (auto _ : state) {
    const eng::Vec3 at = f.targets[i++ % f.targets.size()] + eng::Vec3(0.1f, 10.0f, 0.0f);
    benchmark::DoNotOptimize(eng::Physics::Raycast(at, {0, -1, 0}, hit));
  }
}

void BM_RayIntoTheSky(benchmark::State& state) {
  // Called only to make sure the world exists, even when this benchmark runs alone.
  TheField();
  for (auto _ : state) benchmark::DoNotOptimize(eng::Physics::Raycast({0, 5, 100}, {0.1f, 1, 0}));
}

}  // namespace

BENCHMARK(BM_RayLineOfSight)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RayDownOntoTheCrowd)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RayIntoTheSky)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
