// The win screen's multiplier bar.
#include "ui/force_bar.h"

#include <algorithm>
#include <cmath>

#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_tweens.h"

namespace game {

// Maps the handle's x to one of five multipliers and drives the tween that moves the handle.
// Enabling starts an endless back-and-forth sweep, StopRunning pauses it, and GetValue reads the
// handle's x at that moment, so the result stays put once the sweep is paused.
int ForceBar::CellIndex(float x) const {
  const float cell = (MaxPosition - MinPosition) / 5.0f;
  // The negated test also catches a NaN width, besides a zero or reversed range.
  if (!(cell > 0.0f) || std::isnan(x)) return 0;
  // With the default range a cell is 160 wide: x = 400 gives 2, and x = 800 gives 5, which the
  // clamp brings back to 4. Clamping before the int cast keeps a huge x from overflowing it.
  const double index = std::floor(static_cast<double>(x) / static_cast<double>(cell));
  return static_cast<int>(std::clamp(index, 0.0, 4.0));
}

int ForceBar::GetValue() {
  if (handle) positionLocal = handle->AnchoredPosition().x;
  return values[static_cast<size_t>(CellIndex(positionLocal))];
}

void ForceBar::StopRunning() {
  handleAnimation.Pause();
}

void ForceBar::OnEnable() {
  if (!handle) return;
  handle->SetAnchoredPositionX(MinPosition);
  handleAnimation = eng::TweenAnchorPosX(handle.Get(), MaxPosition, sweepSeconds)
                        .SetEase(eng::Ease::InOutSine)
                        .SetLoops(-1, eng::LoopType::Yoyo);
}

void ForceBar::OnDisable() {
  handleAnimation.Kill();
}

}  // namespace game
