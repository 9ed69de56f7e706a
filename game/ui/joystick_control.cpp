// The movement joystick's visuals follow its switch, and hide while the keys drive it.
#include "ui/joystick_control.h"

#include "eng/core/object.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rect_transform.h"
// The joystick header needs the full rect transform.
#include "eng/ui/joystick.h"

namespace game {

void JoystickVisuals::LateUpdate() {
  if (!joystick) return;
  const bool on = joystick->IsActiveAndEnabled();
  if (auto* area = joystick->GetObject()->GetComponent<eng::Graphic>()) area->SetRaycastTarget(on);
  // Driven by the keys, the stick would only hide the player under its knob: it shows for fingers.
  const bool shown = on && !joystick->KeyDriven();
  eng::RectTransform* background = joystick->Background();
  if (background && background->GetObject()->ActiveSelf() != shown) background->GetObject()->SetActive(shown);
}

}  // namespace game
