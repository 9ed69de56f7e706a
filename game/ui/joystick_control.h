// The on-screen movement joystick: switched on and off by its name, and hidden while it is off.
#pragma once

#include <string>
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Joystick;
}

namespace game {

/// The name of the movement joystick's object.
inline constexpr std::string_view kMovementJoystickName = "Movement";

/// Enables or disables the joystick named "Movement" (a log line when there is none).
void SetMovementJoystickEnabled(bool enabled);

/// Sits next to a joystick and shows its visuals only while the joystick is enabled, whoever
/// switched it.
class JoystickVisuals : public eng::Behaviour {
 public:
  JoystickVisuals() { SetCallbacks(kLateUpdate); }
  std::string TypeName() const override { return "JoystickVisuals"; }

  eng::Ref<eng::Joystick> joystick;

 protected:
  void LateUpdate() override;
};

}  // namespace game
