// Shared scaffolding for the physics tests: a world with physics installed and quick builders.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/physics.h"
#include "eng/physics/physics_system.h"
#include "eng/physics/rigidbody.h"
#include "eng/physics/sphere_collider.h"

namespace physics_test {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { Fresh(); }

  /// Replaces the world with a new, empty one that has physics (for table cases).
  void Fresh() {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::PhysicsSystem::Install(*world_);
  }
  eng::World& World() { return *world_; }

  /// Runs `steps` fixed steps (one frame each).
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) world_->Frame(world_->GetTime().fixedDeltaTime);
  }

  eng::BoxCollider* Box(const std::string& name, const eng::Vec3& position, const eng::Vec3& size,
                        int layer = 0) {
    eng::Object* o = eng::CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform()->SetPosition(position);
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  /// A static ground slab whose top face is y = 0.
  eng::BoxCollider* Ground(float halfWidth = 50.0f) {
    return Box("ground", {0.0f, -0.5f, 0.0f}, {2 * halfWidth, 1.0f, 2 * halfWidth});
  }

  eng::Rigidbody* Ball(const std::string& name, const eng::Vec3& position, float radius = 0.5f,
                       float mass = 1.0f) {
    eng::Object* o = eng::CreateObject(name);
    o->GetTransform()->SetPosition(position);
    o->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    auto* rb = o->AddComponent<eng::Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }

  std::unique_ptr<eng::World> world_;
};

}  // namespace physics_test

namespace physics_test {

/// Runs a callback in every FixedUpdate (game logic stand-in).
class Driver : public eng::Behaviour {
 public:
  explicit Driver(std::function<void()> fn) : fn_(std::move(fn)) {}
  void FixedUpdate() override { fn_(); }

 private:
  std::function<void()> fn_;
};

}  // namespace physics_test
