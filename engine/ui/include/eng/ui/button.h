// Button: raises its click event when pressed and released over it while interactable.
#pragma once

#include <string>

#include "eng/core/event.h"
#include "eng/ui/selectable.h"

namespace eng {

/// A tap counts when the pointer goes down and comes up over the button (or its children) without
/// a drag handled by someone else. Disabling the button's image stops taps reaching it.
class Button final : public Selectable {
 public:
  std::string TypeName() const override { return "Button"; }
  Event<> onClick;

  uint32_t PointerEvents() const override { return Selectable::PointerEvents() | kPointerClick; }
  void OnPointerClick(const PointerEventData& e) override;
  /// Clicks as if tapped (does nothing when not interactable).
  void Press();
};

}  // namespace eng
