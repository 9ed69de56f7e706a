// A busy field: the crowd field's ground and 40 obstacles, 100 character controllers walking every
// frame and 100 dynamic bodies tumbling among them (kicked up every second so they stay awake).
// Prints the wall time per 50 Hz frame of controller moves plus the physics step.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "crowd_field.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/physics/physics_system.h"
#include "eng/physics/rigidbody.h"
#include "eng/physics/sphere_collider.h"

namespace {

// Times whole World::Frame calls on a field shared by walking controllers and loose rigid bodies,
// then prints median, p90 and maximum. Walkers moves the controllers from FixedUpdate, so its cost
// falls inside the timed frame together with the physics step. Physics has to be installed before
// the field is built, and the kicks that keep bodies moving are applied outside the timed span.
constexpr int kFrames = 600;
constexpr int kControllers = 100;
constexpr int kBodies = 100;

// controllers[i] walks at speeds[i], so speeds needs at least as many entries as controllers.
class Walkers : public eng::Behaviour {
 public:
  Walkers(std::vector<eng::CharacterController*> c, std::vector<float> s)
      : controllers(std::move(c)), speeds(std::move(s)) {}
  void FixedUpdate() override {
    const float dt = eng::Time::DeltaTime();
    for (size_t i = 0; i < controllers.size(); ++i) {
      eng::CharacterController* cc = controllers[i];
      // Weave left and right so that they meet the bodies and each other from all sides.
      const float weave = 2.0f * std::sin(static_cast<float>(eng::Time::FixedTime()) + static_cast<float>(i));
      // Gravity is integrated by hand from the last vertical velocity, and the final dt turns
      // velocity into displacement. With dt 0.02 and no vertical velocity, vy is -0.196 and the
      // move is about -0.0039 units down.
      cc->Move(eng::Vec3(weave, cc->Velocity().y - 9.8f * dt, speeds[i]) * dt);
    }
  }
  std::vector<eng::CharacterController*> controllers;
  std::vector<float> speeds;
};

}  // namespace

int main() {
  eng::Log::SetLevel(eng::LogLevel::Warning);
  const crowd_field::Layout layout = crowd_field::Generate();
  eng::World world;
  eng::PhysicsSystem::Install(world);
  auto controllers = crowd_field::Build(layout, kControllers);
  auto* walkers = eng::CreateObject("walkers")->AddComponent<Walkers>(
      controllers, std::vector<float>(layout.speeds.begin(), layout.speeds.begin() + kControllers));
  // The fixed seed gives each run the same stream. Placement, sizes and later kicks all draw from
  // it in turn, so an added draw changes everything after it.
  crowd_field::Lcg lcg(7u);
  std::vector<eng::Rigidbody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    eng::Object* o = eng::CreateObject(fmt::format("body{}", i));
    const float x = static_cast<float>(-20.0 + 40.0 * lcg.Next());
    const float z = static_cast<float>(10.0 + 60.0 * lcg.Next());
    const float y = static_cast<float>(1.0 + 5.0 * lcg.Next());
    o->GetTransform()->SetPosition({x, y, z});
    if (i % 2 == 0) {
      o->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(static_cast<float>(0.5 + 0.5 * lcg.Next())));
    } else {
      // The diameter spans 0.5 to 1, the same range as the box size above.
      o->AddComponent<eng::SphereCollider>()->SetRadius(static_cast<float>(0.25 + 0.25 * lcg.Next()));
    }
    bodies.push_back(o->AddComponent<eng::Rigidbody>());
  }
  // Done here so that registering the new scene is not charged to the first timed frame.
  eng::Physics::SyncTransforms();

  std::vector<double> micros;
  double awake = 0.0;
  for (int frame = 0; frame < kFrames; ++frame) {
    // 50 frames of 0.02 s make one second; kicks fall on frames 0, 50 and so on up to 550.
    if (frame % 50 == 0) {
      for (eng::Rigidbody* b : bodies) {
        b->AddForce(
            eng::Vec3(static_cast<float>(lcg.Next() - 0.5), 4.0f, static_cast<float>(lcg.Next() - 0.5)),
            eng::ForceMode::VelocityChange);
      }
    }
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(0.02f);
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    // Sums the awake bodies of each frame; dividing by kFrames when printing gives the mean, at
    // most kBodies.
    awake += static_cast<double>(
        std::count_if(bodies.begin(), bodies.end(), [](auto* b) { return !b->IsSleeping(); }));
  }
  // Sorting lets an index pick a percentile: of 600 samples, 300 is the median and 540 the p90.
  // Frame order is lost from here on.
  std::sort(micros.begin(), micros.end());
  fmt::print(
      "busy field: {} controllers moving + {} dynamic bodies, {} frames of 0.02 s (one fixed step each)\n",
      kControllers, kBodies, kFrames);
  fmt::print(
      "per frame (moves + physics step): median {:.1f} us, p90 {:.1f} us, max {:.1f} us; awake bodies "
      "{:.1f}\n",
      micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.back(), awake / kFrames);
  (void)walkers;
  return 0;
}
