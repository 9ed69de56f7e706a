// Button: click on tap while interactable.
#include "eng/ui/button.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData& /*e*/) {
  Press();
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng
