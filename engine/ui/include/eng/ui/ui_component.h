// Base of every UI component: access to its rect transform and the pointer events it may answer.
#pragma once

#include <cstdint>
#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"

namespace eng {

class RectTransform;
class Object;

/// Pointer event kinds, as bits.
enum PointerEventKind : uint32_t {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kBeginDrag = 1u << 3,
  kDrag = 1u << 4,
  kEndDrag = 1u << 5,
  kPointerEnter = 1u << 6,
  kPointerExit = 1u << 7,
};

/// What a handler is told. Positions are window pixels (origin top-left, y down).
struct PointerEventData {
  int64_t pointerId = 0;
  bool primary = true;
  Vec2 position{0.0f};
  /// Movement since the previous event of this pointer.
  Vec2 delta{0.0f};
  Vec2 pressPosition{0.0f};
  /// The object the pointer went down on (the raycast hit), if any.
  Object* pressObject = nullptr;
  bool dragging = false;
};

/// A component of a UI element. Events go to the first enabled component, from the object under
/// the pointer up through its parents, whose `PointerEvents()` has the event's bit.
class UIComponent : public Component {
 public:
  std::string TypeName() const override { return "UIComponent"; }
  /// The element's rect transform (nullptr when the object has none).
  RectTransform* GetRectTransform() const;

  /// Bits of PointerEventKind this component answers.
  virtual uint32_t PointerEvents() const { return 0; }
  /// False makes a drag start on the first movement instead of past the drag threshold.
  virtual bool UseDragThreshold() const { return true; }
  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& /*e*/) {}
  virtual void OnEndDrag(const PointerEventData& /*e*/) {}
  virtual void OnPointerEnter(const PointerEventData& /*e*/) {}
  virtual void OnPointerExit(const PointerEventData& /*e*/) {}

 protected:
  UIComponent() { SetCallbacks(0); }
};

}  // namespace eng
