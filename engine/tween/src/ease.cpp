// Easing curves written out from their closed forms.
#include "eng/tween/ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;
// Sets how far the Back curves overshoot. With this value InBack dips below 0 first: at t = 0.5 it
// gives 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) {
  return Power(t, n);
}
// InPower turned about the centre of the unit square, so it starts fast and settles: for n = 2 and
// t = 0.25 it gives 1 - 0.5625 = 0.4375.
float OutPower(float t, int n) {
  return 1.0f - Power(1.0f - t, n);
}
// The factor 2^(n-1) brings the first half to 0.5 at the midpoint, where the second half takes
// over. For n = 3, 4 * 0.125 = 0.5 on the left and 1 - 1 * 0.5 = 0.5 on the right, so there is no
// jump.
float InOutPower(float t, int n) {
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) * 0.5f;
}

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

// Maps progress to an eased fraction. A NaN t fails the first test and gives 0. Back and Elastic
// curves leave the 0..1 range on the way, so callers must not assume a bounded result.
float EaseValue(Ease ease, float t) {
  // The ends are exact by contract, so a finished tween lands on its end value to the bit.
  if (!(t > 0.0f)) return 0.0f;
  // Some curves miss their end by formula: OutExpo at t = 1 would give 1 - 2^-10, about 0.999.
  // Stopping here also keeps the square roots of the Circ curves from going negative.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -(std::cos(kPiF * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      // Both halves give 0.5 at the midpoint, since each exponent is 0 there.
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // u runs from -1 to 0, so the squared term lifts the curve above 1 before it settles: t =
      // 0.5 gives about 1.088.
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
    }
    case Ease::InElastic: {
      constexpr float c = 2.0f * kPiF / 3.0f;
      // The phase offset makes the sine -1 at t = 1, as -0.75 * 2 pi / 3 is -pi / 2, and the
      // leading minus turns that into an end value of 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPiF / 3.0f;
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * kPiF / 4.5f;
      // Shared by both halves. At t = 0.5 the angle is -1.125 * c = -pi / 2, so s is -1 and both
      // branches give 0.5.
      const float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) * 0.5f
                      : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Count:
      break;
  }
  // Reached for Count and for values outside the enum, which therefore behave as Linear.
  return t;
}

const char* EaseName(Ease ease) {
  static constexpr const char* kNames[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce"};
  // Checks the number of names but not their order. The enum value is the index, so a new curve
  // needs its name at the matching position.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(Ease::Count));
  const int i = static_cast<int>(ease);
  return i >= 0 && i < static_cast<int>(Ease::Count) ? kNames[i] : "Linear";
}

}  // namespace eng
