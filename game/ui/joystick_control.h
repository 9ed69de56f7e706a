// The on-screen movement joystick: switched on and off by its name, and hidden while it is off.
#pragma once

#include <string>
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "flow/game_ui.h"

namespace eng {
class Joystick;
}

namespace game {

/// The name of the movement joystick's object.
inline constexpr std::string_view kMovementJoystickName = "Movement";

// SetMovementJoystickEnabled(bool), the switch by that name, comes with flow/game_ui.h.

/// Sits next to a joystick and, whoever switched it, lets its drag area catch the pointer only while
/// the joystick is enabled (so a switched-off joystick never counts as UI under a tap), and shows its
/// visuals only while a finger holds it: the floating stick then sits where that finger went down.
class JoystickVisuals : public eng::Behaviour {
 public:
  JoystickVisuals() { SetCallbacks(kLateUpdate); }
  std::string TypeName() const override { return "JoystickVisuals"; }

  eng::Ref<eng::Joystick> joystick;

 protected:
  void LateUpdate() override;
};

}  // namespace game
