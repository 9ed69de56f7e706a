// Event system: sends pointer events to UI elements, tracks the selected object and answers
// whether a pointer is over the UI.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/input/touch.h"
#include "eng/ui/ui_component.h"

namespace eng {

class Graphic;
class UISystem;

/// Runs in Phase::Input right after the input system, against the layout the player saw last frame,
/// so handlers (button clicks included) run before any Update of the frame.
///
/// Order for one pointer: PointerDown (to the first handler above the hit), then on movement past
/// the drag threshold BeginDrag and Drag (a drag handler other than the pressed one takes over: the
/// pressed element gets its PointerUp at once and no click), then PointerUp, then PointerClick when
/// released over the same click handler, then EndDrag. Enter and Exit follow the hovered element
/// (touches enter on press and exit on release).
class EventSystem {
 public:
  explicit EventSystem(UISystem& ui) : ui_(ui) {}

  /// The current world's event system, or nullptr.
  static EventSystem* Current();

  /// The selected object: set to the interactable selectable a pointer goes down on, cleared by a
  /// press anywhere else.
  Object* CurrentSelected() const { return selected_.Get(); }
  /// Name of the selected object, or "" with none.
  std::string CurrentSelectedName() const;
  void SetSelected(Object* object) { selected_ = object; }

  /// Whether the primary pointer (the mouse, or else the first finger) is over a graphic that
  /// catches the pointer.
  bool IsPointerOverUI() const;
  /// Whether a window pixel is over such a graphic.
  bool IsOverUI(Vec2 windowPixel) const;
  /// The topmost pointer-catching graphic at a window pixel, or nullptr.
  Graphic* Raycast(Vec2 windowPixel) const;

  /// Movement in window pixels before a press becomes a drag.
  float dragThreshold = 10.0f;

  /// Processes this frame's pointer events (the UI system calls this).
  void Process();

 private:
  struct PointerState {
    Ref<UIComponent> press;
    Ref<UIComponent> click;
    Ref<UIComponent> drag;
    Ref<UIComponent> hover;
    Ref<Object> pressObject;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    bool down = false;
    bool dragging = false;
  };
  void Down(PointerState& s, const PointerEvent& e, Graphic* hit);
  void Move(PointerState& s, const PointerEvent& e, Graphic* hit);
  void Up(PointerState& s, const PointerEvent& e, Graphic* hit, bool canceled);
  void Hover(PointerState& s, const PointerEventData& data, Graphic* hit);
  PointerEventData Data(const PointerState& s, const PointerEvent& e) const;

  UISystem& ui_;
  std::unordered_map<int64_t, PointerState> pointers_;
  Ref<Object> selected_;
};

/// First enabled UI component from `object` up through its parents answering `kind`, or nullptr.
UIComponent* FindPointerHandler(Object* object, uint32_t kind);

}  // namespace eng
