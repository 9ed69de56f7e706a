// Keyed curves: clamped ends, straight lines, Hermite tangents and bad times.
#include "eng/core/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eng/core/log.h"

namespace {

TEST(Curve, HoldsItsEndValuesOutsideTheKeys) {
  const eng::Curve c = eng::Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
  EXPECT_EQ(c.Evaluate(-5.0f), 10.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 10.0f);
  EXPECT_EQ(c.Evaluate(3.0f), 20.0f);
  EXPECT_EQ(c.Evaluate(1e9f), 20.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 15.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 12.5f);
  EXPECT_EQ(c.StartTime(), 1.0f);
  EXPECT_EQ(c.EndTime(), 3.0f);
  EXPECT_EQ(eng::Curve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(eng::Curve::Constant(4.0f).Evaluate(9.0f), 4.0f);
}

TEST(Curve, HermiteSegmentsUseTheKeysTangentsScaledBySegmentLength) {
  struct Case {
    eng::Curve curve;
    float time;
    float expected;
  };
  const Case cases[] = {
      // Flat tangents: smooth step.
      {eng::Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
      {eng::Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
      // Same values at both ends, slope 1 leaving and -1 arriving over a 2 s segment: a bump of 0.5.
      {eng::Curve({{0, 0, 0, 1}, {2, 0, -1, 0}}), 1.0f, 0.5f},
      // Keys given out of order are sorted.
      {eng::Curve({{2, 0, -1, 0}, {0, 0, 0, 1}}), 1.0f, 0.5f},
      // Polyline: straight between its points.
      {eng::Curve::Polyline({{0, 0}, {1, 2}, {3, 0}}), 2.0f, 1.0f},
      {eng::Curve::Polyline({{3, 0}, {0, 0}, {1, 2}}), 0.5f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;

  eng::Curve added = eng::Curve::Linear(0, 0, 1, 1);
  added.AddKey({0.5f, 5.0f, 0, 0});
  EXPECT_EQ(added.Keys()[1].value, 5.0f);
  EXPECT_FLOAT_EQ(added.Evaluate(0.5f), 5.0f);
}

TEST(Curve, TimeThatIsNotANumberGivesTheFirstValueAndALogLine) {
  const eng::Curve c = eng::Curve::Polyline({{0, 3}, {1, 4}, {2, 8}});
  eng::LogCapture log;
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning, "Curve::Evaluate: time is not a number, using the first key"));
}

}  // namespace
