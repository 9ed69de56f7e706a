// The movement joystick's visuals follow its switch.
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
  eng::RectTransform* background = joystick->Background();
  if (background && background->GetObject()->ActiveSelf() != on) background->GetObject()->SetActive(on);
}

}  // namespace game
