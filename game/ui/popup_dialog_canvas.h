// PopupDialogCanvas: the one-line message box ("No Video!", "No Internet!").
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/singleton.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

namespace game {

/// A single instance built from the template "Popup/PopupDialogCanvas" when none exists, kept across
/// scene loads. When it wakes it becomes the advert facade's message dialog. `panel` is the part
/// that shows; the component's own object stays active.
class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
 public:
  static constexpr SingletonAttribute kSingletonAttribute{"Popup/PopupDialogCanvas", true};

  PopupDialogCanvas() { SetCallbacks(0); }
  std::string TypeName() const override { return "PopupDialogCanvas"; }

  eng::Ref<eng::Text> text;
  eng::Ref<eng::Button> btnClose;
  eng::Ref<eng::Object> panel;
  bool isShow = false;

  /// Shows `message` until the close button is pressed.
  void Show(const std::string& message);
  void Hide();
  /// Shows `message` in the live (or template-built) instance; logs when there is none.
  static void ShowMessage(const std::string& message);

 protected:
  void OnAwake() override;
};

}  // namespace game
