// PhysicsSystem: stepping from the frame loop and bit-for-bit repeatable simulation.
#include "eng/physics/physics_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

uint64_t Fnv(uint64_t h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// A stack of five boxes knocked over by a heavy ball; hashes every body's pose every 10 steps.
uint64_t RunStack(float* topMoved = nullptr) {
  eng::World world;
  eng::PhysicsSystem::Install(world);
  eng::Object* ground = eng::CreateObject("ground");
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({40, 1, 40});
  std::vector<eng::Rigidbody*> bodies;
  for (int i = 0; i < 5; ++i) {
    eng::Object* box = eng::CreateObject("box");
    box->GetTransform()->SetPosition({0.02f * i, 0.5f + 1.01f * i, 0});
    box->GetTransform()->SetEulerAngles({0, 7.0f * i, 0});
    box->AddComponent<eng::BoxCollider>();
    bodies.push_back(box->AddComponent<eng::Rigidbody>());
  }
  eng::Object* ball = eng::CreateObject("ball");
  ball->GetTransform()->SetPosition({-6, 2.5f, 0.1f});
  ball->AddComponent<eng::SphereCollider>()->SetRadius(0.4f);
  auto* rb = ball->AddComponent<eng::Rigidbody>();
  rb->SetMass(5.0f);
  rb->SetVelocity({12, 2, 0});
  bodies.push_back(rb);
  uint64_t h = 1469598103934665603ull;
  for (int step = 1; step <= 300; ++step) {
    world.Frame(0.02f);
    if (step % 10 != 0) continue;
    for (const eng::Rigidbody* b : bodies) {
      const eng::Vec3 p = b->Position();
      const eng::Quat q = b->Rotation();
      h = Fnv(h, &p, sizeof(p));
      h = Fnv(h, &q, sizeof(q));
    }
  }
  if (topMoved) *topMoved = glm::length(bodies[4]->Position() - eng::Vec3(0.08f, 4.54f, 0));
  return h;
}

}  // namespace

TEST(PhysicsDeterminism, AKnockedOverStackRepeatsBitForBit) {
  float topMoved = 0.0f;
  const uint64_t first = RunStack(&topMoved);
  EXPECT_GT(topMoved, 2.0f);  // the stack really came down
  EXPECT_EQ(RunStack(), first);
  // Pinned: a change here means the simulation itself changed (solver settings, substeps, shapes).
  EXPECT_EQ(first, 0x7177a8bc75fad446ull) << std::hex << first;
}

TEST_F(PhysicsTest, TheFrameLoopTakesOnePhysicsStepPerFixedStep) {
  eng::PhysicsSystem* system = eng::PhysicsSystem::Get();
  ASSERT_NE(system, nullptr);
  World().Frame(0.05f);  // two fixed steps, 0.01 s carried over
  EXPECT_EQ(system->StepCount(), 2);
  World().Frame(0.01f);
  EXPECT_EQ(system->StepCount(), 3);
  eng::Time::SetTimeScale(0.0f);
  World().Frame(0.1f);
  EXPECT_EQ(system->StepCount(), 3);
}
