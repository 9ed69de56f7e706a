// Shared scaffolding for the physics tests: a world with physics installed and quick builders.
#pragma once

#include <gtest/gtest.h>

#include <string>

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
  PhysicsTest() : system(eng::PhysicsSystem::Install(world)) {}

  /// Runs `steps` fixed steps (one frame each).
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) world.Frame(world.GetTime().fixedDeltaTime);
  }

  eng::BoxCollider* Box(const std::string& name, const eng::Vec3& position, const eng::Vec3& size, int layer = 0) {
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

  eng::Rigidbody* Ball(const std::string& name, const eng::Vec3& position, float radius = 0.5f, float mass = 1.0f) {
    eng::Object* o = eng::CreateObject(name);
    o->GetTransform()->SetPosition(position);
    o->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    auto* rb = o->AddComponent<eng::Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }

  eng::World world;
  eng::PhysicsSystem& system;
};

}  // namespace physics_test
