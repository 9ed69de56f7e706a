// Rect mask: clips everything below it to its own rectangle (scroll view viewports, meters).
#pragma once

#include <string>

#include "eng/core/component.h"

namespace eng {

/// Clips drawing and pointer hits of the descendants to the element's window rectangle (its
/// axis-aligned bounds; meant for unrotated elements).
class RectMask final : public Component {
 public:
  RectMask() { SetCallbacks(0); }
  std::string TypeName() const override { return "RectMask"; }
};

}  // namespace eng
