// The movement joystick switch shared by the flow and the games.
#include "flow/game_ui.h"

#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"

namespace game {

void SetMovementJoystickEnabled(bool enabled) {
  eng::Joystick::SetEnabledByName("Movement", enabled);
}

}  // namespace game
