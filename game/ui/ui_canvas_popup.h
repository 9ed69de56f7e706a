// UICanvasPopup: a screen closed by tapping its full-screen background.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
}

namespace game {

class UICanvasPopup : public UICanvas {
 public:
  UICanvasPopup();
  std::string TypeName() const override { return "UICanvasPopup"; }

  /// The full-screen background button; bound to `OnClickBG` when the popup wakes.
  eng::Ref<eng::Button> btnBG;

  /// `Show(false, true)`.
  void OnClickBG();

 protected:
  void Awake() override;
};

}  // namespace game
