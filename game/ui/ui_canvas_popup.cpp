// Tap-outside-to-close popups.
#include "ui/ui_canvas_popup.h"

#include "eng/ui/button.h"

namespace game {

// Sets up a screen that is deactivated when closed and that hides itself when its background
// button is clicked.
UICanvasPopup::UICanvasPopup() {
  isDisableWhenClosed = true;
  isAutoSetSortingLayer = true;
}

void UICanvasPopup::Awake() {
  if (!btnBG) return;
  btnBG->onClick.Add(this, [this] { OnClickBG(); });
}

void UICanvasPopup::OnClickBG() {
  Show(false, true);
}

}  // namespace game
