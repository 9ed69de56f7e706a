// The movement joystick's visuals follow its switch, and show only under a finger.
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
  // The stick comes up where a finger goes down and goes away when it lifts: idle or driven by the
  // keys, it would only cover the player with its knob.
  const bool shown = on && joystick->Held();
  eng::RectTransform* background = joystick->Background();
  if (background && background->GetObject()->ActiveSelf() != shown) background->GetObject()->SetActive(shown);
}

}  // namespace game
