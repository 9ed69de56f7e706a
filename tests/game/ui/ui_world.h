// The engine systems every UI test world needs: input, routines, tweens and the UI itself.
#pragma once

#include "eng/core/world.h"
#include "eng/input/input_system.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/ui_system.h"

namespace game::test {

inline void InstallUiSystems(eng::World& world) {
  eng::InputSystem::Install(world);
  eng::RoutineSystem::Install(world);
  eng::TweenSystem::Install(world);
  eng::UISystem::Install(world);
}

}  // namespace game::test
