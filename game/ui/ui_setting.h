// UISetting: the settings popup — music and sound switches ("ON"/"OFF") and a link to the game's store
// page; the game is paused while it is open.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class UISetting : public UICanvas {
 public:
  std::string TypeName() const override { return "UISetting"; }

  eng::Ref<eng::Button> btnMusic;
  eng::Ref<eng::Text> txtMusic;
  eng::Ref<eng::Button> btnSound;
  eng::Ref<eng::Text> txtSound;
  eng::Ref<eng::Button> btnRateUs;
  /// The fourth button (it does nothing).
  eng::Ref<eng::Button> btnOther;
  eng::Ref<eng::Button> btnClose;

  /// Shows the popup, pauses the game, button sound.
  void Open();
  /// Hides the popup, resumes the game, button sound.
  void Close();
  /// Labels from the stored settings.
  void RestoreSettings();
  void ToggleMusic();
  void ToggleSound();
  /// Opens the game's store page.
  void Rate();
  void OnBackPressed() override { Close(); }

 protected:
  void Awake() override;
};

}  // namespace game
