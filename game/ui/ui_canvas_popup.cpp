// Tap-outside-to-close popups.
#include "ui/ui_canvas_popup.h"

#include "eng/ui/button.h"

namespace game {

// Closes the popup when its background button is tapped.
UICanvasPopup::UICanvasPopup() {
  isDisableWhenClosed = true;
  isAutoSetSortingLayer = true;
}

// A subclass that overrides Awake has to call this one to keep the tap binding.
void UICanvasPopup::Awake() {
  if (!btnBG) return;
  eng::Ref<UICanvasPopup> self(this);
  btnBG->onClick.Add([self] {
    if (self) self->OnClickBG();
  });
}

void UICanvasPopup::OnClickBG() {
  Show(false, true);
}

}  // namespace game
