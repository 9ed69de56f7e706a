// The headline crowd benchmark: wall time per fixed step of N contestants that each cast a
// line-of-sight ray from the doll, probe ahead with a sphere overlap and move their controller, for
// N = 25, 50, 100, 200, with contestants passing through or colliding with each other.
//
// Without arguments it runs every case, each in a process of its own, and prints one table row per
// case. `--n N [--collide]` runs one case.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "crowd_field.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/physics/physics_system.h"

namespace {

// Runs one crowd case per process and reports the cost of its steps. With no case arguments, main
// launches its own executable for each crowd size and collision mode; with them, RunCase checks
// the layout against its table, builds the world and times 600 frames. Crowd does the contestants'
// work inside those frames and adds up time per kind of work, which RunCase reads once the loop is
// over.
constexpr int kSteps = 600;

// Plays every contestant in order during FixedUpdate, as the game's level logic would.
class Crowd : public eng::Behaviour {
 public:
  // Members are initialised in declaration order, so controllers is already filled when
  // sideStepped takes its size. Declaring sideStepped first would break this.
  Crowd(std::vector<eng::CharacterController*> c, std::vector<float> s)
      : controllers(std::move(c)), speeds(std::move(s)), sideStepped(controllers.size(), false) {}

  // Contestants act in index order, so later ones move among those already moved. Both queries are
  // masked to obstacles, so other contestants neither block a ray nor trigger a side step.
  void FixedUpdate() override {
    const uint32_t obstacles = eng::LayerMask::Bit(crowd_field::kObstacleLayer);
    const float dt = eng::Time::DeltaTime();
    eng::Collider* found[10];
    for (size_t i = 0; i < controllers.size(); ++i) {
      eng::CharacterController* cc = controllers[i];
      // The transform is at the feet; adding the controller's centre gives the capsule's middle,
      // which both queries use.
      const eng::Vec3 at = cc->GetTransform()->Position() + cc->Center();
      const eng::Vec3 toContestant = at - crowd_field::kDoll;
      const auto t0 = Clock::now();
      // The ray ends at the contestant, so an obstacle behind it does not count. No hit means the
      // doll sees it.
      if (!eng::Physics::Raycast(crowd_field::kDoll, toContestant, eng::Length(toContestant), obstacles,
                                 eng::QueryTriggerInteraction::Ignore)) {
        ++visible;
      }
      const auto t1 = Clock::now();
      // The probe sphere reaches from the contestant's centre to 2 units ahead. found is not
      // initialised, so found[0] may be read only when touched is above zero.
      const int touched = eng::Physics::OverlapSphereNonAlloc(
          at + eng::Vec3(0, 0, 1), 1.0f, found, 10, obstacles, eng::QueryTriggerInteraction::Ignore);
      float lateral = 0.0f;
      if (touched > 0) {
        // Steps away from the obstacle's centre: a contestant at x 4 with the box at x 3.2 gets
        // +3, or 0.06 units in a 0.02 s step.
        lateral = at.x >= found[0]->GetTransform()->Position().x ? 3.0f : -3.0f;
        // Stays set, so the final count is of contestants that ever side-stepped, not of side
        // steps.
        sideStepped[i] = true;
      }
      const auto t2 = Clock::now();
      const float vy = cc->Velocity().y - 9.8f * dt;
      cc->Move(eng::Vec3(lateral, vy, speeds[i]) * dt);
      const auto t3 = Clock::now();
      rayTime += t1 - t0;
      // Includes choosing the side as well as the overlap query itself.
      overlapTime += t2 - t1;
      moveTime += t3 - t2;
    }
  }

  using Clock = std::chrono::steady_clock;
  Clock::duration rayTime{};
  Clock::duration overlapTime{};
  Clock::duration moveTime{};

  std::vector<eng::CharacterController*> controllers;
  std::vector<float> speeds;
  std::vector<bool> sideStepped;
  int64_t visible = 0;
};

// n must be from 1 to kMaxContestants: it bounds the speeds copied and contestants built, and
// divides the mean final z.
int RunCase(int n, bool collide) {
  const crowd_field::Layout layout = crowd_field::Generate();
  // Checked before anything is timed, so figures are only printed for the agreed scene. The return
  // value of 1 makes the launching process count a failure.
  const std::string mismatch = crowd_field::CheckAgainstCsv(layout, RECESS_CROWD_FIELD_CSV);
  if (!mismatch.empty()) {
    fmt::print(stderr, "crowd field differs from its table: {}\n", mismatch);
    return 1;
  }
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::World world;
  eng::PhysicsSystem::Install(world);
  // Contestants share one layer, so ignoring that layer against itself lets them pass through each
  // other while obstacles and ground still stop them.
  if (!collide)
    eng::Physics::IgnoreLayerCollision(crowd_field::kContestantLayer, crowd_field::kContestantLayer);
  auto controllers = crowd_field::Build(layout, n);
  auto* crowd = eng::CreateObject("crowd")->AddComponent<Crowd>(
      controllers, std::vector<float>(layout.speeds.begin(), layout.speeds.begin() + n));
  eng::Physics::SyncTransforms();  // scene construction is not part of a step

  std::vector<double> micros;
  micros.reserve(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(0.02f);
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  double sumZ = 0.0;
  int fell = 0;
  for (const auto* cc : controllers) {
    const eng::Vec3 p = cc->GetTransform()->Position();
    sumZ += p.z;
    // Counts contestants that ended below the ground's surface by more than 0.5 or outside its x
    // and z extent.
    if (p.y < -0.5f || std::abs(p.x) > 30.0f || p.z < 0.0f || p.z > 200.0f) ++fell;
  }
  const auto stepped = std::count(crowd->sideStepped.begin(), crowd->sideStepped.end(), true);
  // Averages over steps, not contestants: 60 ms in total over 600 steps gives 100 us per step for
  // the whole crowd.
  const auto perStep = [](Crowd::Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / kSteps;
  };
  fmt::print(
      "{:>4} {:>9} {:>10.1f} {:>10.1f} {:>12.2f} {:>9} {:>11} {:>14.1f}   {:>6.0f} {:>8.0f} {:>6.0f}\n", n,
      collide ? "collide" : "apart", micros[micros.size() / 2], micros[micros.size() * 9 / 10], sumZ / n,
      fell, stepped, static_cast<double>(crowd->visible) / kSteps, perStep(crowd->rayTime),
      perStep(crowd->overlapTime), perStep(crowd->moveTime));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--n") == 0) {
    const bool collide = argc >= 4 && std::strcmp(argv[3], "--collide") == 0;
    return RunCase(std::atoi(argv[2]), collide);
  }
  fmt::print("crowd field, {} fixed steps of 0.02 s per case, one process per case\n", kSteps);
  fmt::print("{:>4} {:>9} {:>10} {:>10} {:>12} {:>9} {:>11} {:>14}   {:>6} {:>8} {:>6}\n", "N", "others",
             "median us", "p90 us", "mean final z", "fell off", "side-stepped", "visible/step", "rays",
             "overlaps", "moves");
  fmt::print("(the last three: mean us per step spent in line-of-sight rays, probe overlaps and moves)\n");
  int failures = 0;
  for (const bool collide : {false, true}) {
    for (const int n : {25, 50, 100, 200}) {
      // The child writes to the same output, so buffered text must go out first or the heading
      // could appear after the rows.
      std::fflush(stdout);
      // The quotes keep a program path with spaces in one piece.
      const std::string cmd = fmt::format("\"{}\" --n {}{}", argv[0], n, collide ? " --collide" : "");
      // A failed case does not stop the others; it only makes the final exit code 1.
      if (std::system(cmd.c_str()) != 0) ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
