// Button wiring shared by the screens: a click that calls a member while its owner lives, and
// showing or hiding a button's object.
#pragma once

#include <utility>

#include "eng/core/handle.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"

namespace game {

/// Adds a click listener to `button` (when set) that calls `(owner->*handler)(args...)` as long as
/// `owner` exists; a click after the owner was destroyed does nothing.
template <typename T, typename... Args>
void BindClick(const eng::Ref<eng::Button>& button, T* owner, void (T::*handler)(Args...),
               std::decay_t<Args>... args) {
  if (!button) return;
  button->onClick.Add(owner, [owner, handler, args...] { (owner->*handler)(args...); });
}

/// Activates or deactivates the button's object (nothing without a button).
inline void SetButtonActive(const eng::Ref<eng::Button>& button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

/// Makes the button pressable or not (nothing without a button).
inline void SetButtonInteractable(const eng::Ref<eng::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace game
