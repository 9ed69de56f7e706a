// Pointer-over-UI for mouse and first touch.
#include "ui/ui_ulti.h"

#include "eng/input/input.h"
#include "eng/ui/event_system.h"
#include "eng/ui/ui_system.h"

namespace game {

// Checks the pointer first and the first finger second, converting each position through the UI
// system when there is one and using it raw otherwise.
bool UIUlti::IsPointerOverUIObject() {
  const eng::EventSystem* events = eng::EventSystem::Current();
  if (!events) return false;
  const eng::UISystem* ui = eng::UISystem::Get();
  const auto onScreen = [ui](eng::Vec2 p) { return ui ? ui->InputToScreen(p) : p; };
  if (events->IsOverUI(onScreen(eng::Input::PointerPosition()))) return true;
  // The touch count is tested first because GetTouch(0) needs a touch to exist.
  return eng::Input::TouchCount() > 0 && events->IsOverUI(onScreen(eng::Input::GetTouch(0).position));
}

eng::Vec2 UIUlti::PointerOnScreen() {
  const eng::UISystem* ui = eng::UISystem::Get();
  return ui ? ui->InputToScreen(eng::Input::PointerPosition()) : eng::Input::PointerPosition();
}

}  // namespace game
