// Selectable: interaction state and the colour-tint transition of its graphic.
#include "eng/ui/selectable.h"

#include <algorithm>

#include "eng/core/object.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/graphic.h"

namespace eng {

// Keeps track of hover and press and fades the tint of a graphic towards the colour of the
// resulting state. Pointer events only set two flags; State combines them with interactability on
// each call, and UpdateTint starts a new fade when the wanted colour changes. Disabling clears the
// flags and sets the normal colour at once.
bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetObject());
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = target_.Get()) return g;
  return GetObject() ? GetObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  target_ = graphic;
}

SelectionState Selectable::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Sliding off while pressed shows Normal, but pressed_ is kept, so coming back before release
  // shows Pressed again.
  if (pressed_ && hovered_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

uint32_t Selectable::PointerEvents() const {
  return kPointerDown | kPointerUp | kPointerEnter | kPointerExit;
}

void Selectable::OnPointerDown(const PointerEventData& /*e*/) {
  pressed_ = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData& /*e*/) {
  pressed_ = false;
}
void Selectable::OnPointerEnter(const PointerEventData& /*e*/) {
  hovered_ = true;
}
void Selectable::OnPointerExit(const PointerEventData& /*e*/) {
  hovered_ = false;
}

void Selectable::UpdateTint(float unscaledDt) {
  Graphic* g = TargetGraphic();
  if (!g) return;
  Color target = colors_.normal;
  switch (State()) {
    case SelectionState::Highlighted:
      target = colors_.highlighted;
      break;
    case SelectionState::Pressed:
      target = colors_.pressed;
      break;
    case SelectionState::Disabled:
      target = colors_.disabled;
      break;
    case SelectionState::Normal:
      break;
  }
  if (target != fadeTo_) {
    // Starting from the tint now shown keeps an interrupted fade from jumping.
    fadeFrom_ = g->Tint();
    fadeTo_ = target;
    fadeTime_ = 0.0f;
  } else {
    fadeTime_ += unscaledDt;
  }
  // A duration of zero or less switches at once; with a duration of 0.1, 0.025 of elapsed time
  // gives a quarter of the blend.
  const float t = colors_.fadeDuration > 0.0f ? std::min(1.0f, fadeTime_ / colors_.fadeDuration) : 1.0f;
  g->SetTint(t >= 1.0f ? fadeTo_ : Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  fadeTo_ = colors_.normal;
  // Marks the fade as long finished, so the normal colour holds without a fresh blend.
  fadeTime_ = 1e9f;
  if (Graphic* g = TargetGraphic()) g->SetTint(colors_.normal);
}

}  // namespace eng
