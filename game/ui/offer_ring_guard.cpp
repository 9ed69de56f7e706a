// The side offer's ring guard.
#include "ui/offer_ring_guard.h"

#include "eng/core/object.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"

namespace game {

void OfferRingGuard::Update() {
  auto* ring = gameObject()->GetComponent<eng::UIImage>();
  eng::Object* parent = gameObject()->Parent();
  auto* offer = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
  if (!ring || !offer) return;
  // The offer's left edge sits its width in from the right edge when its anchored x is 0.
  ring->SetEnabled(offer->AnchoredPosition().x < offer->SizeDelta().x);
}

}  // namespace game
