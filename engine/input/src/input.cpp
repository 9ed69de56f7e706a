// Static input accessors over the current world's input system.
#include "eng/input/input.h"

namespace eng {
namespace {
// Answers static input queries by running a small lambda on the current world's input system. The
// accessors go through this helper, which looks the system up anew on each call, so a change of
// current world takes effect at once and no pointer is kept. Without a system the lambda is not
// run and the fallback, whose type also fixes the return type, comes back.
template <typename R, typename F>
R Read(F&& read, R fallback) {
  const InputSystem* s = InputSystem::Get();
  return s ? read(*s) : fallback;
}
}  // namespace

bool Input::PointerPressed() {
  return Read([](const InputSystem& s) { return s.PointerPressed(); }, false);
}
bool Input::PointerHeld() {
  return Read([](const InputSystem& s) { return s.PointerHeld(); }, false);
}
bool Input::PointerReleased() {
  return Read([](const InputSystem& s) { return s.PointerReleased(); }, false);
}
Vec2 Input::PointerPosition() {
  return Read([](const InputSystem& s) { return s.PointerPosition(); }, Vec2{0.0f});
}
int Input::TouchCount() {
  return Read([](const InputSystem& s) { return s.TouchCount(); }, 0);
}
// The fallback Touch has phase Began and finger id 0, so it can pass for a real touch; check
// TouchCount first.
Touch Input::GetTouch(int index) {
  return Read([&](const InputSystem& s) { return s.GetTouch(index); }, Touch{});
}
bool Input::Key(KeyCode key) {
  return Read([&](const InputSystem& s) { return s.Key(key); }, false);
}
bool Input::KeyPressed(KeyCode key) {
  return Read([&](const InputSystem& s) { return s.KeyPressed(key); }, false);
}
bool Input::KeyReleased(KeyCode key) {
  return Read([&](const InputSystem& s) { return s.KeyReleased(key); }, false);
}
bool Input::BackPressed() {
  return Read([](const InputSystem& s) { return s.BackPressed(); }, false);
}

}  // namespace eng
