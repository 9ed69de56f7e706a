// UIImageFill: a filled image moved to a percentage, at once or with an eased slide.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/tween/tween.h"

namespace eng {
class UIImage;
}

namespace game {

class UIImageFill : public eng::Behaviour {
 public:
  UIImageFill() { SetCallbacks(0); }
  std::string TypeName() const override { return "UIImageFill"; }

  eng::Ref<eng::UIImage> image;

  /// `percent` is clamped to 0..1. A running slide stops; a non-zero `valueChangeTime` (seconds)
  /// slides the fill there with in-out-cubic easing, 0 (or a fill that is not a number) sets it now.
  void SetValue(float percent, float valueChangeTime);

 private:
  eng::Tween tween;
};

}  // namespace game
