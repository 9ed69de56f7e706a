// Easing curves: known midpoints and exact ends.
#include <gtest/gtest.h>

#include "eng/tween/ease.h"

namespace {

TEST(Ease, MidpointsMatchTheirClosedForms) {
  struct Case {
    eng::Ease ease;
    float atHalf;
  };
  const Case cases[] = {
      {eng::Ease::Linear, 0.5f},          {eng::Ease::InSine, 0.29289322f},
      {eng::Ease::OutSine, 0.70710678f},  {eng::Ease::InOutSine, 0.5f},
      {eng::Ease::InQuad, 0.25f},         {eng::Ease::OutQuad, 0.75f},
      {eng::Ease::InCubic, 0.125f},       {eng::Ease::OutCubic, 0.875f},
      {eng::Ease::InOutCubic, 0.5f},      {eng::Ease::InQuart, 0.0625f},
      {eng::Ease::OutQuint, 0.96875f},    {eng::Ease::InExpo, 0.03125f},
      {eng::Ease::OutExpo, 0.96875f},     {eng::Ease::InCirc, 0.13397460f},
      {eng::Ease::OutBack, 1.0876975f},   {eng::Ease::InBack, -0.0876975f},
      {eng::Ease::OutBounce, 0.765625f},  {eng::Ease::InBounce, 0.234375f},
      {eng::Ease::OutElastic, 1.015625f}, {eng::Ease::InOutBack, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(eng::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f) << eng::EaseName(c.ease);
  }
  // Away from the middle, where the halves of the in-out curves differ.
  EXPECT_NEAR(eng::EaseValue(eng::Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
  EXPECT_NEAR(eng::EaseValue(eng::Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
  EXPECT_NEAR(eng::EaseValue(eng::Ease::InOutSine, 0.25f), 0.14644661f, 1e-6f);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (int i = 0; i < static_cast<int>(eng::Ease::Count); ++i) {
    const auto ease = static_cast<eng::Ease>(i);
    EXPECT_EQ(eng::EaseValue(ease, 0.0f), 0.0f) << eng::EaseName(ease);
    EXPECT_EQ(eng::EaseValue(ease, 1.0f), 1.0f) << eng::EaseName(ease);
    EXPECT_EQ(eng::EaseValue(ease, -3.0f), 0.0f) << eng::EaseName(ease);
    EXPECT_EQ(eng::EaseValue(ease, 7.0f), 1.0f) << eng::EaseName(ease);
    // Just short of the end the curve is close to 1 (InCirc is the steepest there): catches a segment
    // that lands elsewhere.
    EXPECT_NEAR(eng::EaseValue(ease, 0.9999f), 1.0f, 0.02f) << eng::EaseName(ease);
  }
}

}  // namespace
