// Queries: rays, sphere casts and overlaps against masks, triggers and shapes.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace physics_test;

TEST_F(PhysicsTest, SmokeBallFallsAndRests) {
  Ground();
  eng::Rigidbody* ball = Ball("ball", {0, 3, 0});
  Steps(150);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.03f);
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->GetObject()->Name(), "ball");
  EXPECT_NEAR(hit.distance, 9.0f, 0.03f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}
