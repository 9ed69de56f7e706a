// On-screen joystick: a drag area with a base and a knob, giving two axes in -1..1; the arrow
// keys and WASD drive it too.
#pragma once

#include <string>
#include <string_view>

#include "eng/core/handle.h"
#include "eng/ui/ui_component.h"

namespace eng {

class RectTransform;

/// The element itself is the drag area (give it a graphic, even a transparent one, to catch
/// touches). `Background` and `Knob` are its visuals: the knob moves inside the background's
/// radius times `handleRange`. Floating mode moves the background under the finger on each press
/// and back to its authored place on release.
///
/// Axes: the knob's offset over that radius, clamped to the unit circle, zero inside `deadZone`.
/// `Distance` is the length of that vector (0 = untouched, up to 1). While the pointer is idle,
/// held WASD or arrow keys set the axes (diagonals have length 1). Disabling the component zeroes
/// the axes and drops the finger; joysticks are found by their object's name.
class Joystick final : public UIComponent {
 public:
  enum class Mode : uint8_t { Fixed, Floating };

  std::string TypeName() const override { return "Joystick"; }

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }
  float Distance() const { return glm::length(input_); }
  /// A finger (or the mouse) is holding the joystick.
  bool Held() const { return pointerId_ != kNoPointer; }
  /// The keys are driving it now (no finger on it).
  bool KeyDriven() const { return keyDriven_; }

  Mode mode = Mode::Floating;
  /// Fraction of the background's radius the knob can travel, > 0.
  float handleRange = 1.0f;
  /// Inputs shorter than this read as 0 (0..1).
  float deadZone = 0.0f;
  /// Whether held keys drive it when no finger does.
  bool keyboard = true;

  RectTransform* Background() const { return background_.Get(); }
  RectTransform* Knob() const { return knob_.Get(); }
  void SetVisuals(RectTransform* background, RectTransform* knob);

  /// The joystick on the object named `name` (enabled or not), or nullptr.
  static Joystick* Find(std::string_view name);
  /// Enables or disables the joystick named `name`; false (with a log line) when none exists.
  static bool SetEnabledByName(std::string_view name, bool enabled);

  uint32_t PointerEvents() const override { return kPointerDown | kDrag | kPointerUp; }
  bool UseDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  /// Reads the keys while no finger holds it (the UI system calls this each frame after pointer events).
  void Tick();
  /// Ticks every joystick in existence.
  static void TickAll();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static constexpr int64_t kNoPointer = INT64_MIN;
  void Follow(Vec2 windowPixel);
  void SetInput(Vec2 v);
  void Release();

  Ref<RectTransform> background_;
  Ref<RectTransform> knob_;
  Vec2 restPosition_{0.0f};
  bool restKnown_ = false;
  Vec2 input_{0.0f};
  int64_t pointerId_ = kNoPointer;
  bool keyDriven_ = false;
};

}  // namespace eng
