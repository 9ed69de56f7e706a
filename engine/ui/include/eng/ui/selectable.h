// Selectable: a control that can be interactable or not and tints its graphic by state.
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/handle.h"
#include "eng/ui/ui_component.h"

namespace eng {

class Graphic;

/// Tint colours of a selectable's states; the graphic's own colour is multiplied by them.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted = Color(0.96f, 0.96f, 0.96f, 1.0f);
  Color pressed = Color(0.78f, 0.78f, 0.78f, 1.0f);
  Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
  /// Seconds (unscaled) to cross-fade between tints.
  float fadeDuration = 0.1f;
};

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Disabled };

class Selectable : public UIComponent {
 public:
  std::string TypeName() const override { return "Selectable"; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// Interactable itself, enabled, and allowed by the canvas groups above.
  bool IsInteractable() const;
  /// The graphic tinted by state (default: the first graphic on the same object).
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  SelectionState State() const;

  uint32_t PointerEvents() const override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  /// Moves the tint towards the state's colour by `unscaledDt` seconds (the UI system calls this).
  void UpdateTint(float unscaledDt);

 protected:
  void OnDisable() override;

 private:
  bool interactable_ = true;
  Ref<Graphic> target_;
  ColorBlock colors_;
  bool pressed_ = false;
  bool hovered_ = false;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeTime_ = 1e9f;
};

}  // namespace eng
