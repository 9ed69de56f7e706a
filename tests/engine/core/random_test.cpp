// Random ranges (integer top excluded, real ends included), spatial draws, seeding and the shared shuffle.
#include "eng/core/random.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Checks the generator's ranges, distributions and repeatability with fixed seeds, so a failure
// repeats on each run. Range tests draw many values and assert the bounds on each, while static
// helpers are fed the extreme inputs directly, because random draws would seldom hit them.
// Distribution tests compare averages with known means. The seed tests run generators side by
// side, which works because the number and order of draws decide the state.
TEST(Random, IntegerRangeExcludesTheTopButReachesTheOneBelow) {
  struct Span {
    int min, max;
  };
  // {7, 8} holds a single value, which is both the minimum and the one below the top.
  for (const Span s : {Span{0, 2}, Span{0, 10}, Span{-5, 3}, Span{7, 8}}) {
    eng::Random random(3);
    bool sawMin = false;
    bool sawTopMinusOne = false;
    for (int i = 0; i < 20000; ++i) {
      const int v = random.Range(s.min, s.max);
      ASSERT_GE(v, s.min);
      ASSERT_LT(v, s.max) << "the top of an integer range came out";
      sawMin |= v == s.min;
      sawTopMinusOne |= v == s.max - 1;
    }
    EXPECT_TRUE(sawMin && sawTopMinusOne) << s.min << ".." << s.max;
  }
  eng::Random random(3);
  // An empty or reversed range returns its minimum.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(Random, RealRangeIncludesBothEndsExactly) {
  EXPECT_EQ(eng::Random::UnitFromBits(0u), 0.0f);
  // The low eight bits make no difference at either end: 0xff still gives 0 and 0xffffff00 already
  // gives 1. One step lower in the upper 24 bits, 0xfffffeff, stays below 1.
  EXPECT_EQ(eng::Random::UnitFromBits(0xffu), 0.0f);
  EXPECT_EQ(eng::Random::UnitFromBits(0xffffffffu), 1.0f);
  EXPECT_EQ(eng::Random::UnitFromBits(0xffffff00u), 1.0f);
  EXPECT_LT(eng::Random::UnitFromBits(0xfffffeffu), 1.0f);
  // Pairs whose plain a + (b - a) * 1 rounds past b.
  struct Span {
    float a, b;
  };
  // Includes falling ranges and one of zero width; both ends must come out bit for bit.
  for (const Span s :
       {Span{0.1f, 0.7f}, Span{1.1f, 7.9f}, Span{0.7f, 0.1f}, Span{-3.3f, -0.2f}, Span{2.5f, 2.5f}}) {
    EXPECT_EQ(eng::Random::FromUnit(s.a, s.b, 0.0f), s.a);
    EXPECT_EQ(eng::Random::FromUnit(s.a, s.b, 1.0f), s.b) << s.a << ".." << s.b;
  }
  // Multiples of 0.1 are mostly inexact as floats, so these pairs try many roundings, with
  // 0.999999 probing just below the top.
  for (int a = 1; a < 60; ++a) {
    for (int b = a + 1; b < 60; ++b) {
      const float lo = static_cast<float>(a) * 0.1f;
      const float hi = static_cast<float>(b) * 0.1f;
      for (const float u : {0.0f, 0.37f, 0.999999f, 1.0f}) {
        const float v = eng::Random::FromUnit(lo, hi, u);
        ASSERT_TRUE(v >= lo && v <= hi) << v << " outside " << lo << ".." << hi;
      }
    }
  }
  eng::Random random(9);
  // The extremes start swapped, so the first draw replaces both.
  float lo = 1.0f;
  float hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(-2.0f, 3.0f);
    ASSERT_TRUE(v >= -2.0f && v <= 3.0f);
    const float u = random.Value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(Random, SpatialDrawsStayInsideAndCoverUniformly) {
  eng::Random random(11);
  const int n = 50000;
  double circleRadius = 0;
  double sphereRadius = 0;
  double squares[4] = {};
  for (int i = 0; i < n; ++i) {
    const float circle = glm::length(random.InsideUnitCircle());
    const float sphere = glm::length(random.InsideUnitSphere());
    // The slack allows for rounding when the length is computed.
    ASSERT_LE(circle, 1.0f + 1e-6f);
    ASSERT_LE(sphere, 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
    circleRadius += circle;
    sphereRadius += sphere;
    const eng::Quat q = random.Rotation();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // Squares are summed because q and -q are the same rotation. The four squares of a unit
    // quaternion add up to 1, so an even spread averages 1/4 each.
    squares[0] += q.w * q.w;
    squares[1] += q.x * q.x;
    squares[2] += q.y * q.y;
    squares[3] += q.z * q.z;
  }
  // Uniform over the area (volume) puts the mean radius at 2/3 (3/4), not 1/2.
  EXPECT_NEAR(circleRadius / n, 2.0 / 3.0, 0.01);
  EXPECT_NEAR(sphereRadius / n, 3.0 / 4.0, 0.01);
  // A uniform rotation spreads evenly over the four components.
  for (const double s : squares) EXPECT_NEAR(s / n, 0.25, 0.01);
}

TEST(Random, HsvColourStaysInItsRanges) {
  eng::Random random(5);
  for (int i = 0; i < 2000; ++i) {
    // The arguments are minimum and maximum pairs for hue, saturation, value and alpha. The first
    // three are read back through RGB and need a tolerance; alpha is not converted and is compared
    // exactly.
    const eng::Color c = random.ColorHsv(0.2f, 0.4f, 0.5f, 0.8f, 0.3f, 0.9f, 0.25f, 0.75f);
    const eng::Vec3 hsv = c.ToHsv();
    ASSERT_TRUE(hsv.x >= 0.2f - 1e-4f && hsv.x <= 0.4f + 1e-4f) << "hue " << hsv.x;
    ASSERT_TRUE(hsv.y >= 0.5f - 1e-4f && hsv.y <= 0.8f + 1e-4f) << "saturation " << hsv.y;
    ASSERT_TRUE(hsv.z >= 0.3f - 1e-4f && hsv.z <= 0.9f + 1e-4f) << "value " << hsv.z;
    ASSERT_TRUE(c.a >= 0.25f && c.a <= 0.75f);
  }
}

TEST(Random, SameSeedRepeatsTheSequenceAndReseedingRestartsIt) {
  eng::Random a(1234);
  eng::Random b(1234);
  eng::Random c(1235);
  std::vector<uint32_t> first;
  int differ = 0;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextU32();
    first.push_back(x);
    ASSERT_EQ(x, b.NextU32());
    differ += x != c.NextU32();
  }
  // Seeds one apart must give unrelated sequences; a few chance matches are tolerated.
  EXPECT_GT(differ, 95);
  a.Seed(1234);
  for (const uint32_t x : first) ASSERT_EQ(a.NextU32(), x);
}

TEST(Random, ShuffleSwapsEachPositionInTurnWithAnyPositionOfTheList) {
  for (const uint64_t seed : {1u, 77u, 2024u}) {
    std::vector<int> list(12);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> expected = list;
    eng::Random twin(seed);
    for (size_t i = 0; i < expected.size(); ++i) {
      // The partner is drawn from the whole list, not just the part still ahead, and may be the
      // position itself. Changing that range or the order of draws would change each seeded
      // shuffle.
      std::swap(expected[i], expected[static_cast<size_t>(twin.Range(0, static_cast<int>(expected.size())))]);
    }
    eng::Random random(seed);
    random.Shuffle(list);
    EXPECT_EQ(list, expected) << "seed " << seed;
    // Equal next values show both generators stand at the same point, so code drawing after a
    // shuffle stays repeatable.
    EXPECT_EQ(random.NextU32(), twin.NextU32()) << "the shuffle drew a different number of values";
  }
  std::vector<int> empty;
  eng::Random random(1);
  // An empty list must be left alone.
  random.Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
