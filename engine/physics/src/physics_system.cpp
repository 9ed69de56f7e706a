// PhysicsSystem: installs the physics scene into the frame loop.
#include "eng/physics/physics_system.h"

#include "physics_scene.h"

namespace eng {

PhysicsSystem& PhysicsSystem::Install(World& world, const PhysicsSettings& settings) {
  PhysicsSystem& system = world.AddSystem<PhysicsSystem>(settings);
  // Priority aside, this subscription is what drives the simulation: each FixedUpdate reaches
  // OnPhase, which calls Step.
  world.Subscribe(&system, Phase::FixedUpdate, 0);
  return system;
}

PhysicsSystem* PhysicsSystem::Get() {
  World* world = World::Current();
  return world ? world->GetSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : scene_(std::make_unique<detail::PhysicsScene>(settings)) {}

// Defaulted here, where physics_scene.h is included, because deleting scene_ needs the complete
// PhysicsScene type.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnPhase(Phase phase) {
  if (phase != Phase::FixedUpdate) return;
  World* world = World::Current();
  // The step length comes from the current world's clock, so with no current world the phase
  // passes without stepping.
  if (world) Step(world->GetTime().fixedDeltaTime);
}

void PhysicsSystem::Step(float dt) {
  scene_->Step(dt);
}

int64_t PhysicsSystem::StepCount() const {
  return scene_->StepCount();
}

}  // namespace eng
