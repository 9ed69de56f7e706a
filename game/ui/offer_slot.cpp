// Side offers: the open check and the retiring of a spent one.
#include "ui/offer_slot.h"

#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"

namespace game {

bool OfferOpen(const eng::Button* button) {
  return !button || button->Interactable();
}

void RetireOffer(eng::Button* button) {
  if (!button) return;
  button->SetInteractable(false);
  if (auto* rect = button->GetObject()->GetComponent<eng::RectTransform>()) {
    rect->SetAnchoredPositionX(hud::kOfferOffScreenX);
  }
}

}  // namespace game
