// Pointer-over-UI for mouse and first touch.
#include "ui/ui_ulti.h"

#include "eng/input/input.h"
#include "eng/ui/event_system.h"

namespace game {

// Asks the event system about the pointer position first, then about touch 0, which is read only
// when a touch exists.
bool UIUlti::IsPointerOverUIObject() {
  const eng::EventSystem* events = eng::EventSystem::Current();
  if (!events) return false;
  if (events->IsOverUI(eng::Input::PointerPosition())) return true;
  return eng::Input::TouchCount() > 0 && events->IsOverUI(eng::Input::GetTouch(0).position);
}

}  // namespace game
