// The on-screen movement joystick, switched on and off by its name.
#pragma once

#include <string_view>

namespace game {

/// The name of the movement joystick's object.
inline constexpr std::string_view kMovementJoystickName = "Movement";

/// Enables or disables the joystick named "Movement" (a log line when there is none).
void SetMovementJoystickEnabled(bool enabled);

}  // namespace game
