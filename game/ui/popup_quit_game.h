// PopupQuitGame: "leave the game?" — asked when back is pressed in the lobby with nothing left to close.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
}

namespace game {

/// A screen of the UI root. QUIT asks the app to close (as the window's close button does); STAY and
/// back close the popup.
class PopupQuitGame : public UICanvas {
 public:
  std::string TypeName() const override { return "PopupQuitGame"; }

  eng::Ref<eng::Button> btnQuit;
  eng::Ref<eng::Button> btnStay;

  void OnClickQuit();

 protected:
  void Awake() override;
};

}  // namespace game
