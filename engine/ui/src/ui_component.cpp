// UI component base and graphic colour.
#include "eng/ui/ui_component.h"

#include "eng/core/object.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rect_transform.h"

namespace eng {

RectTransform* UIComponent::GetRectTransform() const {
  return GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = color_ * tint_;
  c.a *= groupAlpha;
  return c;
}

}  // namespace eng
