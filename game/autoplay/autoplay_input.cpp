// AutoplayInput: scripted stick drags and button taps.
#include "autoplay/autoplay_input.h"

#include "eng/core/object.h"
#include "eng/input/input_system.h"
#include "eng/input/scripted_input.h"
#include "eng/ui/button.h"
#include "eng/ui/event_system.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_system.h"

namespace game::autoplay {

// Turns stick drags, presses and taps given in screen pixels into pointer events queued on the
// scripted input source, which Script() installs if another source is in place. Each gesture
// queues its events with frame steps between them, so they play out over the following frames.
// stickDown_ and pointerDown_ therefore describe the finger as it will be once the queue has run,
// and pointerAt_ is the last position queued for it. Taps and presses let go of a held stick
// before queueing their own pointer down.
eng::ScriptedInput* AutoplayInput::Script() {
  eng::InputSystem* input = eng::InputSystem::Get();
  if (!input) return nullptr;
  if (auto* scripted = dynamic_cast<eng::ScriptedInput*>(input->Source())) return scripted;
  return &input->UseScripted();
}

eng::Vec2 AutoplayInput::ToWindow(eng::Vec2 at) {
  const eng::UISystem* ui = eng::UISystem::Get();
  return ui ? ui->ScreenToInput(at) : at;
}

eng::Vec2 AutoplayInput::ScreenSize() {
  const eng::UISystem* ui = eng::UISystem::Get();
  return ui ? ui->ScreenSize() : eng::Vec2(540.0f, 960.0f);
}

// On the 540 x 960 fallback screen this is (270, 768).
eng::Vec2 AutoplayInput::StickOrigin() const {
  const eng::Vec2 screen = ScreenSize();
  return {screen.x * kStickX, screen.y * kStickY};
}

void AutoplayInput::HoldStick(eng::Vec2 direction) {
  eng::ScriptedInput* script = Script();
  if (!script) return;
  // Normalising a zero vector would divide by zero, so a direction this short counts as letting
  // go.
  if (glm::length(direction) < 1e-4f) {
    ReleaseStick();
    return;
  }
  const eng::Vec2 d = glm::normalize(direction);
  const eng::Vec2 origin = StickOrigin();
  // Screen y grows downwards: forward is up.
  const eng::Vec2 at = origin + eng::Vec2(d.x, -d.y) * kStickReach;
  // The press lands on the origin and the drag follows a frame later, so the joystick sees a touch
  // at its centre before the deflection.
  if (!stickDown_) {
    script->PointerDown(ToWindow(origin)).NextFrame().PointerMove(ToWindow(at)).NextFrame();
    stickDown_ = true;
    lastStick_ = d;
    return;
  }
  // Both are unit vectors, so 0.02 is a turn of about one degree. Smaller changes queue nothing,
  // which keeps a steady hold from adding a move every frame.
  if (glm::length(d - lastStick_) > 0.02f) {
    script->PointerMove(ToWindow(at)).NextFrame();
    lastStick_ = d;
  }
}

void AutoplayInput::ReleaseStick() {
  if (!stickDown_) return;
  if (eng::ScriptedInput* script = Script()) script->PointerUp().NextFrame();
  stickDown_ = false;
  lastStick_ = eng::Vec2(0.0f);
}

bool AutoplayInput::Tappable(eng::Button* button) {
  if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
  auto* rect = button->GetObject()->GetComponent<eng::RectTransform>();
  eng::EventSystem* events = eng::EventSystem::Current();
  if (!rect || !rect->LaidOut() || !events) return false;
  const eng::Rect r = rect->WindowRect();
  const eng::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  eng::Graphic* top = events->Raycast(centre);
  // The topmost graphic may be a label or icon inside the button, so children count as the button
  // itself; anything else there would take the tap.
  return top &&
         (top->GetObject() == button->GetObject() || top->GetTransform()->IsChildOf(button->GetTransform()));
}

bool AutoplayInput::TapButton(eng::Button* button) {
  if (!Tappable(button)) return false;
  eng::ScriptedInput* script = Script();
  if (!script) return false;
  // The lifts must be queued before the tap, or its pointer down would arrive while the finger is
  // still held.
  ReleaseStick();
  Release();
  const eng::Rect r = button->GetObject()->GetComponent<eng::RectTransform>()->WindowRect();
  script->Tap(ToWindow({r.x + r.width * 0.5f, r.y + r.height * 0.5f})).NextFrame(2);
  return true;
}

void AutoplayInput::Press(eng::Vec2 at) {
  if (pointerDown_) {
    MoveTo(at);
    return;
  }
  eng::ScriptedInput* script = Script();
  if (!script) return;
  ReleaseStick();
  script->PointerDown(ToWindow(at)).NextFrame();
  pointerDown_ = true;
  pointerAt_ = at;
}

void AutoplayInput::MoveTo(eng::Vec2 at) {
  if (!pointerDown_) return;
  eng::ScriptedInput* script = Script();
  if (!script) return;
  script->PointerMove(ToWindow(at)).NextFrame();
  pointerAt_ = at;
}

void AutoplayInput::Release() {
  if (!pointerDown_) return;
  // Lifts at the last queued position, so the release does not also move the finger.
  if (eng::ScriptedInput* script = Script()) script->PointerUp(ToWindow(pointerAt_)).NextFrame();
  pointerDown_ = false;
}

void AutoplayInput::Tap(eng::Vec2 at) {
  eng::ScriptedInput* script = Script();
  if (!script) return;
  ReleaseStick();
  Release();
  script->Tap(ToWindow(at)).NextFrame(2);
  pointerAt_ = at;
}

void AutoplayInput::TapAt(float x, float y) {
  eng::ScriptedInput* script = Script();
  if (!script) return;
  ReleaseStick();
  const eng::Vec2 screen = ScreenSize();
  script->Tap(ToWindow({screen.x * x, screen.y * y})).NextFrame(2);
}

// Looks at the current source without installing a scripted one, unlike Script(), so asking has no
// side effect.
bool AutoplayInput::Busy() const {
  const eng::InputSystem* input = eng::InputSystem::Get();
  const auto* scripted = input ? dynamic_cast<const eng::ScriptedInput*>(input->Source()) : nullptr;
  return scripted && !scripted->Idle();
}

void AutoplayInput::Reset() {
  if (eng::ScriptedInput* script = Script()) {
    // Clearing may drop a lift that was still queued, so a finger marked as down gets a new one
    // afterwards.
    script->Clear();
    if (stickDown_ || pointerDown_) script->PointerUp();
  }
  stickDown_ = false;
  pointerDown_ = false;
  lastStick_ = eng::Vec2(0.0f);
}

}  // namespace game::autoplay
