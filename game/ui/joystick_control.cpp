// The movement joystick's visuals follow its switch.
#include "ui/joystick_control.h"

#include "eng/core/object.h"
#include "eng/ui/rect_transform.h"
// The joystick header needs the full rect transform.
#include "eng/ui/joystick.h"

namespace game {

void JoystickVisuals::LateUpdate() {
  if (!joystick) return;
  eng::RectTransform* background = joystick->Background();
  if (!background) return;
  const bool on = joystick->IsActiveAndEnabled();
  if (background->GetObject()->ActiveSelf() != on) background->GetObject()->SetActive(on);
}

}  // namespace game
