// The message dialog and its hook into the advert facade.
#include "ui/popup_dialog_canvas.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "services/ad_manager.h"

namespace game {

// Shows a short message in a panel and, on waking, registers ShowMessage with the advert facade,
// so that adverts can report through it without knowing this class.
void PopupDialogCanvas::OnAwake() {
  // An instance marked for destruction must not take the hook or listen to the button.
  if (isDestroy) return;
  AdManager::showPopupDialog = &PopupDialogCanvas::ShowMessage;
  if (btnClose) {
    btnClose->onClick.Add(this, [this] { Hide(); });
  }
}

void PopupDialogCanvas::Show(const std::string& message) {
  isShow = true;
  if (text) text->SetText(message);
  if (panel) panel->SetActive(true);
}

void PopupDialogCanvas::Hide() {
  isShow = false;
  if (panel) panel->SetActive(false);
}

void PopupDialogCanvas::ShowMessage(const std::string& message) {
  if (PopupDialogCanvas* dialog = Instance()) {
    dialog->Show(message);
  } else {
    eng::Log::Warning("PopupDialogCanvas::ShowMessage: no dialog ({})", message);
  }
}

}  // namespace game
