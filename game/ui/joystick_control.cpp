// Switching the movement joystick.
#include "ui/joystick_control.h"

#include "eng/ui/rect_transform.h"
// The joystick header needs the full rect transform.
#include "eng/ui/joystick.h"

namespace game {

void SetMovementJoystickEnabled(bool enabled) { (void)eng::Joystick::SetEnabledByName(kMovementJoystickName, enabled); }

}  // namespace game
