// Rotation builders and the approach helpers (smooth damping and constant-speed moves).
#include "eng/core/math.h"

#include <gtest/gtest.h>

#include "near.h"

namespace {

using coretest::Near;
using eng::Vec3;

// Checks rotation builders by applying the result to known axes, and the approach helpers by
// stepping them until they arrive. Rotations are compared with a tolerance, since they go through
// normalising. The approach tests compare exactly, because callers can then test for arrival with
// ==. SmoothDamp keeps its velocity in the caller's variable between steps, so each moving value
// needs its own.
TEST(Rotation, LookRotationFacesForwardAndKeepsUpAsCloseAsPossible) {
  // Includes straight up and down and a direction almost up, where the default up gives no usable
  // sideways axis.
  const Vec3 directions[] = {{0, 0, 1},      {1, 0, 0}, {0, 0, -1}, {1, 2, 3},
                             {-4, -1, 0.5f}, {0, 1, 0}, {0, -1, 0}, {1e-6f, 1, 0}};
  for (const Vec3& d : directions) {
    const eng::Quat q = eng::LookRotation(d);
    const Vec3 forward = eng::Normalized(d);
    EXPECT_TRUE(Near(q * eng::vec3::kForward, forward)) << d.x << " " << d.y << " " << d.z;
    const Vec3 right = q * eng::vec3::kRight;
    EXPECT_NEAR(eng::Dot(right, forward), 0.0f, 1e-5f);
    // Near vertical, the roll is not fixed by up, so only forward and the right angle are checked
    // there.
    if (std::abs(forward.y) < 0.99f) {
      EXPECT_NEAR(right.y, 0.0f, 1e-5f) << "rolled although up was free";
      EXPECT_GT((q * eng::vec3::kUp).y, 0.0f);
    }
  }
  EXPECT_TRUE(Near(eng::LookRotation({0, 0, 0}), eng::kIdentity));
  // The given up is perpendicular to forward, so it must be kept exactly.
  EXPECT_TRUE(Near(eng::LookRotation({1, 0, 0}, {0, 0, 1}) * eng::vec3::kUp, {0, 0, 1}));
}

TEST(Rotation, FromToRotationTakesOneDirectionOntoTheOther) {
  struct Case {
    Vec3 from, to;
  };
  // Covers opposite directions, whose cross product is zero and names no axis, and vectors of
  // unequal length, whose length must not matter.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {0, 0, 5}},     {{1, 0, 0}, {-1, 0, 0}},
                        {{0, 1, 0}, {0, -3, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, -1}}};
  for (const Case& c : cases) {
    const eng::Quat q = eng::FromToRotation(c.from, c.to);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * eng::Normalized(c.from), eng::Normalized(c.to)));
  }
  EXPECT_TRUE(Near(eng::FromToRotation({0, 0, 0}, {1, 0, 0}), eng::kIdentity));
}

// A maxSpeed of 1e30 means no practical limit; the last case is the one that caps the speed.
struct DampCase {
  float from, to, smoothTime, dt, maxSpeed;
};

TEST(Approach, SmoothDampLandsExactlyOnTheTargetWithoutPassingIt) {
  const DampCase cases[] = {{5, 0, 0.3f, 1.0f / 60, 1e30f},     {0, 1, 0.3f, 1.0f / 60, 1e30f},
                            {105, 100, 0.3f, 1.0f / 60, 1e30f}, {-20, 40, 1.0f, 1.0f / 30, 1e30f},
                            {0, 1, 5.0f, 1.0f / 120, 1e30f},    {0, 10, 0.2f, 1.0f / 60, 3.0f}};
  for (const DampCase& c : cases) {
    // The frame budget grows with the smoothing time and, when capped, with the travel time. The
    // last case gets about 480 + 200 + 600 = 1280 frames.
    const int limit =
        static_cast<int>(40.0f * c.smoothTime / c.dt) + static_cast<int>(10.0f / c.maxSpeed / c.dt) + 600;
    float x = c.from;
    float v = 0;
    Vec3 p{c.from, -c.from, 0.5f * c.from};
    const Vec3 target{c.to, -c.to, 0.5f * c.to};
    Vec3 pv{0};
    int frames = 0;
    // Runs until both the scalar and the vector have landed, so whichever lands first must also
    // stay on its target.
    for (; frames < limit && (x != c.to || p != target); ++frames) {
      const float before = x;
      x = eng::SmoothDamp(x, c.to, v, c.smoothTime, c.dt, c.maxSpeed);
      // Equality is allowed because a landed value no longer moves.
      ASSERT_LE(std::abs(x - c.to), std::abs(before - c.to)) << "moved away";
      ASSERT_EQ(c.to > c.from ? x <= c.to : x >= c.to, true) << "passed the target";
      p = eng::SmoothDamp(p, target, pv, c.smoothTime, c.dt, c.maxSpeed);
    }
    EXPECT_EQ(x, c.to) << c.from << " -> " << c.to << " never landed";
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(p, target) << c.from << " -> " << c.to << " never landed";
    EXPECT_EQ(pv, Vec3{0.0f});
  }
}

TEST(Approach, SmoothDampHoldsStillWhilePaused) {
  float v = 2.0f;
  EXPECT_EQ(eng::SmoothDamp(3.0f, 4.0f, v, 0.3f, 0.0f), 3.0f);
  EXPECT_EQ(v, 2.0f);
  Vec3 pv{1, 0, 0};
  // The target is close enough to count as reached, yet a zero time step must not snap to it.
  EXPECT_EQ(eng::SmoothDamp(Vec3{3.0f, 0, 0}, Vec3{3.000001f, 0, 0}, pv, 0.3f, 0.0f), (Vec3{3.0f, 0, 0}));
}

TEST(Approach, MoveTowardsStepsByAtMostTheDeltaAndStopsOnTheTarget) {
  EXPECT_EQ(eng::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(eng::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
  EXPECT_EQ(eng::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  // The distance is 5, so a step of 2.5 goes half way.
  EXPECT_TRUE(Near(eng::MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 2.5f), {1.5f, 2.0f, 0}));
  EXPECT_EQ(eng::MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 5.0f), (Vec3{3, 4, 0}));
  // With no distance there is no direction to normalise; the point must come back unchanged.
  EXPECT_EQ(eng::MoveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0.0f), (Vec3{1, 1, 1}));
  Vec3 p{0, 0, 0};
  int steps = 0;
  while (p != Vec3{0, 0, 10} && steps < 100) {
    p = eng::MoveTowards(p, {0, 0, 10}, 0.3f);
    ++steps;
  }
  // 33 steps of 0.3 reach 9.9 and the 34th is cut short to land on 10.
  EXPECT_EQ(steps, 34);
}

}  // namespace
