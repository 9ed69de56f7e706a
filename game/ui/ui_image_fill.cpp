// Fill bars that slide to a value.
#include "ui/ui_image_fill.h"

#include <algorithm>
#include <cmath>

#include "eng/ui/ui_image.h"
#include "eng/ui/ui_tweens.h"

namespace game {

// Sets an image's fill to a value, at once or through a tween, after stopping the previous tween
// so it cannot overwrite the new value.
void UIImageFill::SetValue(float percent, float valueChangeTime) {
  if (!image) return;
  // std::clamp does not remove NaN, so it is mapped to 0 first; 1.4 becomes 1.
  percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
  tween.Kill();
  if (valueChangeTime != 0.0f && !std::isnan(image->FillAmount())) {
    tween = eng::TweenFillAmount(image.Get(), percent, valueChangeTime).SetEase(eng::Ease::InOutCubic);
  } else {
    image->SetFillAmount(percent);
  }
}

}  // namespace game
