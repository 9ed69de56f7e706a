// Layout element: a child's wishes to the layout group above it.
#pragma once

#include <string>

#include "eng/core/component.h"

namespace eng {

class LayoutElement final : public Component {
 public:
  LayoutElement() { SetCallbacks(0); }
  std::string TypeName() const override { return "LayoutElement"; }

  /// Left out of the parent's layout (placed by hand).
  bool ignoreLayout = false;
  /// Preferred size in canvas units when the group controls the size; < 0 = the current size.
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  /// Share of the leftover space when the group expands children (0 = none).
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace eng
