// Named easing curves: how a tween's progress maps to the share of the change applied.
#pragma once

namespace eng {

/// Easing curves. In* start slowly, Out* end slowly, InOut* do both. Back overshoots by 1.70158
/// (10 % of the change); Elastic rings like a spring; Bounce lands like a dropped ball.
enum class Ease : unsigned char {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Count
};

/// The ease of a tween that sets none: OutQuad (quick start, gentle stop). Sequences run their own
/// timeline linearly unless given an ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased share of the change at progress `t`. `t` is clamped to [0, 1]; every curve gives exactly
/// 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic leave [0, 1] in between). An out-of-range
/// `ease` value reads as Linear.
float EaseValue(Ease ease, float t);

/// The curve's name as written in the enum ("OutQuad"), for logs and tools.
const char* EaseName(Ease ease);

}  // namespace eng
